// The analytics service: a dependency check at start (answered on a worker
// thread, as the phone's task system does) and events with typed parameters.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};

std::string_view dependencyStatusName(DependencyStatus status);

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;

    static AnalyticsParameter text(std::string name, std::string value) {
        return {std::move(name), std::move(value)};
    }
    static AnalyticsParameter number(std::string name, std::int64_t value) {
        return {std::move(name), value};
    }
    static AnalyticsParameter real(std::string name, double value) {
        return {std::move(name), value};
    }
    std::string valueText() const;
    bool operator==(const AnalyticsParameter&) const = default;
};

class Analytics {
public:
    virtual ~Analytics() = default;
    // `continuation` runs once with the outcome, possibly on another thread.
    virtual void checkAndFixDependencies(std::function<void(DependencyStatus)> continuation) = 0;
    virtual void logEvent(const std::string& name,
                          const std::vector<AnalyticsParameter>& parameters) = 0;
};

}  // namespace platform
