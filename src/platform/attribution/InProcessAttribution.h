// Attribution without a tracking server: every call is recorded, and the
// events are kept separately as name + values for easy checks.
#pragma once

#include <mutex>
#include <vector>

#include "platform/CallRecorder.h"
#include "platform/attribution/Attribution.h"

namespace platform {

struct AttributionEvent {
    std::string name;
    EventValues values;
    std::string value(std::string_view key) const {
        return firstValue(values, key);
    }  // "" when absent
};

class InProcessAttribution : public Attribution, public CallRecorder {
public:
    InProcessAttribution() : CallRecorder("attribution") {}

    void setDevKey(const std::string& devKey) override;
    void setAppId(const std::string& appId) override;
    void initSDK(const std::string& appId, const std::string& callbackObjectName) override;
    void getConversionData(const std::string& callbackObjectName) override;
    void setPushProjectNumber(const std::string& projectNumber) override;
    void sendEvent(const std::string& eventName, const EventValues& values) override;

    std::vector<AttributionEvent> events() const;
    std::vector<AttributionEvent> events(std::string_view name) const;
    void clearEvents();

private:
    mutable std::mutex mutex_;
    std::vector<AttributionEvent> events_;
};

}  // namespace platform
