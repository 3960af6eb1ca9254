/*
 * Decides whether an address may be opened, from its scheme, length and characters.
 */
#include "platform/browser/Browser.h"

namespace platform {

bool isOpenableUrl(std::string_view url) {
    std::string_view rest;
    if (url.starts_with("https://"))
        rest = url.substr(8);
    else if (url.starts_with("http://"))
        rest = url.substr(7);
    else
        return false;
    if (url.size() > 2048 || rest.empty() || rest.front() == '/') return false;
    for (const char c : url) {
        // Where char is signed, UTF-8 bytes would compare as negative and be refused without this
        // cast.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f || c == '"' || c == '\'' || c == '\\' || c == '`') return false;
    }
    return true;
}

}  // namespace platform
