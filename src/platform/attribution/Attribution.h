// The install-attribution service: start-up calls and rich events. Event
// names and parameter keys begin "af_"; values are text. The conversion
// data and deep links come back through the callback object named at
// initialisation.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform {

// Ordered: some events are checked parameter by parameter.
using EventValues = std::vector<std::pair<std::string, std::string>>;

class Attribution {
public:
    virtual ~Attribution() = default;
    virtual void setDevKey(const std::string& devKey) = 0;
    virtual void setAppId(const std::string& appId) = 0;
    virtual void initSDK(const std::string& appId, const std::string& callbackObjectName) = 0;
    virtual void getConversionData(const std::string& callbackObjectName) = 0;
    virtual void setPushProjectNumber(const std::string& projectNumber) = 0;
    virtual void sendEvent(const std::string& eventName, const EventValues& values) = 0;
};

}  // namespace platform
