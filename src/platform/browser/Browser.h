// The phone's system browser: a web page opened outside the game. Only
// http and https addresses without spaces or control characters are
// opened; anything else is refused (false) and logged.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class Browser {
public:
    virtual ~Browser() = default;
    // True when the page was handed to the browser.
    virtual bool openUrl(const std::string& url) = 0;
};

// http:// or https:// with a host, no whitespace, no control characters,
// no quotes or backslashes (nothing a launcher could read as more than one
// address).
bool isOpenableUrl(std::string_view url);

}  // namespace platform
