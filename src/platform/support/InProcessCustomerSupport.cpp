/*
 * Records support calls for tests and answers as a configured service would. install() decides
 * whether later page calls succeed; both page calls share show(), which turns a ServiceError from
 * the recorder into false.
 */
#include "platform/support/InProcessCustomerSupport.h"

namespace platform {

bool InProcessCustomerSupport::install(const SupportConfig& config) {
    const std::string problem = config.problem();
    try {
        // Recorded before the outcome is stored, so a rejected configuration still leaves an
        // entry, with accepted "false".
        record("install", {{"domain", config.domain},
                           {"appId", config.appId},
                           {"accepted", problem.empty() ? "true" : "false"}});
    } catch (const ServiceError&) {
        return false;
    }
    installed_ = problem.empty();
    return installed_;
}

bool InProcessCustomerSupport::show(const char* name, const SupportOptions& options) {
    Params params;
    for (const auto& [key, value] : options)
        params.emplace_back(key, value);
    try {
        record(name, std::move(params));
    } catch (const ServiceError&) {
        return false;
    }
    // Checked after recording: a page call made before install() is still in the record but
    // answers false.
    return installed_;
}

bool InProcessCustomerSupport::showConversation(const SupportOptions& options) {
    return show("showConversation", options);
}

bool InProcessCustomerSupport::showFAQs(const SupportOptions& options) {
    return show("showFAQs", options);
}

}  // namespace platform
