/*
 * Checks an address, then logs it or starts xdg-open with it, as launch_ decided at construction.
 */
#include "platform/browser/DesktopBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string_view>
#include <thread>

#include "engine/log.h"

extern char** environ;

namespace platform {

namespace {

bool envSet(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset.
    return value && *value;
}

}  // namespace

DesktopBrowser::DesktopBrowser() {
    const char* mode = std::getenv("QG_BROWSER");
    const bool logOnly = mode && std::string_view(mode) == "log";
    // QG_BROWSER=log wins even when a display is set.
    launch_ = !logOnly && (envSet("DISPLAY") || envSet("WAYLAND_DISPLAY"));
}

bool DesktopBrowser::openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        eng::Log::warning("Browser: refused to open a malformed address");
        return false;
    }
    if (!launch_) {
        eng::Log::info("Browser: opening " + url + " (logged only)");
        return true;
    }
    eng::Log::info("Browser: opening " + url);
    // posix_spawnp takes an array of non-const char pointers, so both words are held in mutable
    // strings that outlive the call.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        eng::Log::warning("Browser: xdg-open could not be started; the page was not opened");
        return false;
    }
    // xdg-open hands the page on and exits; it is reaped off the main
    // thread so that a slow launcher never holds a frame.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    // True means the launcher started; how it exits, including a failure to open the page, is not
    // reported.
    return true;
}

}  // namespace platform
