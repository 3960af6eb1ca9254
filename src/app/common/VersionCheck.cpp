/*
 * Orders two dotted versions by splitting each into whole numbers and letting the first differing
 * position decide. Both texts must parse in full before any number is compared, so one bad part
 * makes the whole answer false.
 */
#include "app/common/VersionCheck.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"

namespace app {

namespace {

// The dotted numbers of a version; nothing when one of them is not a
// non-negative whole number.
std::optional<std::vector<long long>> parseVersion(std::string_view text) {
    std::vector<long long> numbers;
    std::size_t begin = 0;
    while (true) {
        const std::size_t dot = text.find('.', begin);
        const std::string_view part =
            text.substr(begin, dot == std::string_view::npos ? dot : dot - begin);
        // A 64-bit value; a longer number fails with a range error and makes the version
        // unreadable instead of wrapping round.
        long long value = 0;
        const char* end = part.data() + part.size();
        auto [ptr, ec] = std::from_chars(part.data(), end, value);
        // The end test refuses trailing text such as "3b", where from_chars would stop happily
        // after the 3. An empty part covers an empty version, "1..2" and "1.".
        if (part.empty() || ec != std::errc() || ptr != end || value < 0) return std::nullopt;
        numbers.push_back(value);
        if (dot == std::string_view::npos) return numbers;
        begin = dot + 1;
    }
}

}  // namespace

bool isVersionBelow(std::string_view local, std::string_view remote) {
    const auto localNumbers = parseVersion(local);
    const auto remoteNumbers = parseVersion(remote);
    if (!localNumbers || !remoteNumbers) {
        eng::Log::warning("[VersionCheck] Cannot compare version \"" + std::string(local) +
                          "\" with \"" + std::string(remote) + "\"; no update asked for");
        return false;
    }
    const std::size_t count = std::max(localNumbers->size(), remoteNumbers->size());
    for (std::size_t i = 0; i < count; ++i) {
        // The shorter version is padded with zeros: 1.0 against 1.0.2 compares 1 with 1, 0 with 0,
        // then 0 with 2, and is below.
        const long long l = i < localNumbers->size() ? (*localNumbers)[i] : 0;
        const long long r = i < remoteNumbers->size() ? (*remoteNumbers)[i] : 0;
        if (l != r) return l < r;
    }
    return false;
}

}  // namespace app
