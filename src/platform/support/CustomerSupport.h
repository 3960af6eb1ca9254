// The customer-support service: installed once with the build's API key,
// support domain and application id, it shows its help conversation and
// its FAQ pages, each with a configuration map. A call before a good
// install, or one the service refuses, answers false; nothing throws.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace platform {

struct SupportConfig {
    std::string apiKey;  // 32 lower-case hex digits
    std::string domain;  // the support endpoint, https://...
    std::string appId;   // <publisher>_platform_<17 digits>-<15 hex digits>

    // Empty when the three values have their forms, else what is wrong.
    std::string problem() const;
};

using SupportOptions = std::map<std::string, std::string>;

class CustomerSupport {
public:
    virtual ~CustomerSupport() = default;
    virtual bool install(const SupportConfig& config) = 0;
    virtual bool showConversation(const SupportOptions& options) = 0;
    virtual bool showFAQs(const SupportOptions& options) = 0;
};

}  // namespace platform
