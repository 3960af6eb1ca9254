// The desktop's system browser: the page goes to xdg-open as one argument
// (no shell in between). Runs that want no browser window only log the
// address: QG_BROWSER=log, or no display to show one on. The log line is
// "Browser: opening <url>" either way, with " (logged only)" when nothing
// is launched.
#pragma once

#include "platform/browser/Browser.h"

namespace platform {

class DesktopBrowser : public Browser {
public:
    // Reads QG_BROWSER, DISPLAY and WAYLAND_DISPLAY once.
    DesktopBrowser();
    explicit DesktopBrowser(bool launch) : launch_(launch) {}

    bool openUrl(const std::string& url) override;
    bool launches() const { return launch_; }

private:
    bool launch_ = false;
};

}  // namespace platform
