/*
 * Records analytics calls, keeps logged events with their typed parameters and answers the
 * dependency check from a short-lived worker thread. logEvent turns each parameter into text
 * through valueText for the call record, but stores the original values in events_. mutex_ guards
 * events_ only, so set the status before starting the check that should report it.
 */
#include "platform/analytics/InProcessAnalytics.h"

#include <exception>
#include <thread>

namespace platform {

std::string_view dependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

// An integer 3 gives "3", while under C++20 rules a real 2.5 gives "2.500000".
std::string AnalyticsParameter::valueText() const {
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    if (auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
    return std::to_string(std::get<double>(value));
}

void InProcessAnalytics::checkAndFixDependencies(
    std::function<void(DependencyStatus)> continuation) {
    record("checkAndFixDependencies");
    if (!continuation) return;
    // Carry a failure of the continuation back to the caller instead of
    // ending the process from the worker thread.
    std::exception_ptr failure;
    // Capturing locals by reference works because the join below keeps this frame alive until the
    // worker ends. The continuation must not wait for the calling thread, which is blocked there.
    std::thread worker([&] {
        try {
            continuation(status_);
        } catch (...) {
            failure = std::current_exception();
        }
    });
    worker.join();
    if (failure) std::rethrow_exception(failure);
}

void InProcessAnalytics::logEvent(const std::string& name,
                                  const std::vector<AnalyticsParameter>& parameters) {
    Params params{{"eventName", name}};
    for (const auto& p : parameters)
        params.emplace_back(p.name, p.valueText());
    record("logEvent", std::move(params));
    std::lock_guard lock(mutex_);
    events_.push_back({name, parameters});
}

std::vector<AnalyticsEvent> InProcessAnalytics::events() const {
    // The copy is made under the lock, so callers can go through it while more events are logged.
    std::lock_guard lock(mutex_);
    return events_;
}

}  // namespace platform
