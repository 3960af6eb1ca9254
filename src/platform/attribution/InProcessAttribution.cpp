/*
 * Records each attribution call with its arguments under fixed parameter names. sendEvent also
 * keeps the event in events_, which the query methods read under mutex_. Nothing is sent, and
 * getConversionData only records the request without calling the named callback object.
 */
#include "platform/attribution/InProcessAttribution.h"

namespace platform {

void InProcessAttribution::setDevKey(const std::string& devKey) {
    record("setDevKey", {{"devKey", devKey}});
}

void InProcessAttribution::setAppId(const std::string& appId) {
    record("setAppId", {{"appId", appId}});
}

void InProcessAttribution::initSDK(const std::string& appId,
                                   const std::string& callbackObjectName) {
    record("initSDK", {{"appId", appId}, {"callbackObject", callbackObjectName}});
}

void InProcessAttribution::getConversionData(const std::string& callbackObjectName) {
    record("getConversionData", {{"callbackObject", callbackObjectName}});
}

void InProcessAttribution::setPushProjectNumber(const std::string& projectNumber) {
    record("setPushProjectNumber", {{"projectNumber", projectNumber}});
}

void InProcessAttribution::sendEvent(const std::string& eventName, const EventValues& values) {
    Params params{{"eventName", eventName}};
    // The event's own values follow eventName in their given order, duplicates included: a=1 and
    // a=2 stay two entries.
    params.insert(params.end(), values.begin(), values.end());
    record("sendEvent", std::move(params));
    std::lock_guard lock(mutex_);
    events_.push_back({eventName, values});
}

std::vector<AttributionEvent> InProcessAttribution::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<AttributionEvent> InProcessAttribution::events(std::string_view name) const {
    std::lock_guard lock(mutex_);
    return entriesNamed(events_, name);
}

void InProcessAttribution::clearEvents() {
    std::lock_guard lock(mutex_);
    events_.clear();
    // The call record is emptied too, including start-up calls such as initSDK.
    clearCalls();
}

}  // namespace platform
