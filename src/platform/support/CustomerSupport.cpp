/*
 * Checks the form of the key, the domain and the application id, in that order, and reports only
 * the first that fails.
 */
#include "platform/support/CustomerSupport.h"

#include <cctype>

#include "platform/browser/Browser.h"

namespace platform {

namespace {

// The cast matters because the standard character tests are undefined for most negative values.
// Empty text passes, so callers check lengths themselves.
bool allOf(std::string_view text, int (*test)(int)) {
    for (const char c : text)
        if (!test(static_cast<unsigned char>(c))) return false;
    return true;
}

int isLowerHex(int c) {
    return std::isdigit(c) || (c >= 'a' && c <= 'f');
}

bool appIdWellFormed(std::string_view id) {
    constexpr std::string_view kMark = "_platform_";
    // The part before the mark must be alphanumeric, so it cannot hold an underscore and the first
    // match is the only possible split.
    const auto mark = id.find(kMark);
    if (mark == std::string_view::npos || mark == 0) return false;
    if (!allOf(id.substr(0, mark), [](int c) { return std::isalnum(c) ? 1 : 0; })) return false;
    // 17 + 1 + 15 gives the 33 checked below, and that check comes first so that tail[17] exists.
    const std::string_view tail = id.substr(mark + kMark.size());
    // 17 digits, a dash, 15 hex digits.
    return tail.size() == 33 && tail[17] == '-' &&
           allOf(tail.substr(0, 17), [](int c) { return std::isdigit(c) ? 1 : 0; }) &&
           allOf(tail.substr(18), isLowerHex);
}

}  // namespace

std::string SupportConfig::problem() const {
    if (apiKey.size() != 32 || !allOf(apiKey, isLowerHex))
        return "the API key is not 32 lower-case hex digits";
    if (!domain.starts_with("https://") || !isOpenableUrl(domain))
        return "the support domain is not an https address";
    if (!appIdWellFormed(appId)) return "the application id is malformed";
    return {};
}

}  // namespace platform
