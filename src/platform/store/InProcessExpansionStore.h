// The expansion-file service without a store. On the desktop the game's
// asset folder plays the expansion file: by default it is present exactly
// when that folder exists. Tests set it present or missing, make external
// storage or the platform unavailable, or let it arrive a number of seconds
// (on the given clock) after the download is requested.
//
// Calls are recorded (CallRecorder) as "fetchExpansion"; failCalls on that
// name makes the request throw ServiceError after recording it.
#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "platform/CallRecorder.h"
#include "platform/store/ExpansionStore.h"

namespace platform {

class InProcessExpansionStore : public ExpansionStore, public CallRecorder {
public:
    using Clock = std::function<double()>;  // seconds, any origin

    // The clock defaults to the steady wall clock.
    explicit InProcessExpansionStore(std::filesystem::path assetsFolder, Clock clock = {});

    void setRunsOnStorePlatform(bool on);
    void setStorageAvailable(bool on);
    void setPresent(bool present);
    // Missing now; present `seconds` after the next download request.
    void setArrivesAfterRequest(double seconds);

    bool runsOnStorePlatform() const override;
    std::optional<std::string> expansionFolder() const override;
    std::optional<std::string> mainExpansionPath(const std::string& folder) const override;
    void fetchExpansion() override;

private:
    std::filesystem::path folder_;
    Clock clock_;
    mutable std::mutex mutex_;
    bool platform_ = true;
    bool storage_ = true;
    bool present_ = false;
    std::optional<double> arrivalDelay_;  // set: waiting for a request
    std::optional<double> arrivesAt_;     // set: requested, arriving then
};

}  // namespace platform
