/*
 * Opens support pages in the system browser once a valid configuration has been stored. install()
 * must succeed first, because both page calls go through open(), which refuses to build an address
 * until then.
 */
#include "platform/support/DesktopCustomerSupport.h"

#include "engine/log.h"
#include "platform/browser/Browser.h"

namespace platform {

bool DesktopCustomerSupport::install(const SupportConfig& config) {
    const std::string problem = config.problem();
    if (!problem.empty()) {
        eng::Log::error("Customer support not installed: " + problem);
        installed_ = false;
        return false;
    }
    // Stored only after the check has passed, so open() builds on a configuration in which
    // problem() found nothing.
    config_ = config;
    installed_ = true;
    return true;
}

bool DesktopCustomerSupport::open(const char* path) {
    if (!installed_) {
        eng::Log::warning("Customer support is not installed; no support page opened");
        return false;
    }
    // Both paths begin with '/', so a domain ending in "//" loses both slashes here and gets
    // exactly one back.
    std::string base = config_.domain;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    // The application id has only letters, digits, '_' and '-'.
    return browser_.openUrl(base + path + "?app=" + config_.appId);
}

bool DesktopCustomerSupport::showConversation(const SupportOptions&) {
    return open("/contact/");
}

bool DesktopCustomerSupport::showFAQs(const SupportOptions&) {
    return open("/faq/");
}

}  // namespace platform
