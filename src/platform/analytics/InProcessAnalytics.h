// Analytics without a backend. The dependency check answers the status it
// was given (Available unless told otherwise) from a worker thread and waits
// for that thread, so the outcome is in place when the call returns while the
// continuation still runs off the calling thread. Events are kept typed.
#pragma once

#include <mutex>
#include <vector>

#include "platform/CallRecorder.h"
#include "platform/analytics/Analytics.h"

namespace platform {

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
};

class InProcessAnalytics : public Analytics, public CallRecorder {
public:
    InProcessAnalytics() : CallRecorder("analytics") {}

    void checkAndFixDependencies(std::function<void(DependencyStatus)> continuation) override;
    void logEvent(const std::string& name,
                  const std::vector<AnalyticsParameter>& parameters) override;

    void setDependencyStatus(DependencyStatus status) { status_ = status; }
    std::vector<AnalyticsEvent> events() const;

private:
    DependencyStatus status_ = DependencyStatus::Available;
    mutable std::mutex mutex_;
    std::vector<AnalyticsEvent> events_;
};

}  // namespace platform
