/*
 * Compares two dotted versions by cutting both into parts and reading each pair as integers,
 * stopping at the first local part that is lower.
 */
#include "app/startup/VersionCheck.h"

#include <charconv>
#include <vector>

namespace app {

namespace {

// Empty parts are kept: "1..2" gives "1", "" and "2".
std::vector<std::string_view> splitDots(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t begin = 0;
    while (true) {
        std::size_t dot = text.find('.', begin);
        parts.push_back(text.substr(begin, dot == std::string_view::npos ? dot : dot - begin));
        if (dot == std::string_view::npos) return parts;
        begin = dot + 1;
    }
}

bool parseInt(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    // The whole part must be a number: "17b" stops at the "b" and is refused.
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

bool isVersionBelow(std::string_view local, std::string_view remote) {
    const std::vector<std::string_view> remoteParts = splitDots(remote);
    const std::vector<std::string_view> localParts = splitDots(local);
    // Surplus parts on either side are ignored, so "1.0" is not below "1.0.3".
    for (std::size_t i = 0; i < remoteParts.size() && i < localParts.size(); ++i) {
        int remoteValue = 0;
        int localValue = 0;
        if (!parseInt(remoteParts[i], remoteValue) || !parseInt(localParts[i], localValue))
            continue;
        if (localValue < remoteValue) return true;
    }
    return false;
}

}  // namespace app
