/*
 * Answers whether the expansion file is there from flags and, for a simulated download, a due time
 * on the clock. setArrivesAfterRequest() stores a delay, fetchExpansion() turns it into that due
 * time, and mainExpansionPath() compares it with the clock when asked, so nothing runs in the
 * background.
 */
#include "platform/store/InProcessExpansionStore.h"

#include <chrono>
#include <system_error>
#include <utility>

namespace platform {

namespace {
double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

InProcessExpansionStore::InProcessExpansionStore(std::filesystem::path assetsFolder, Clock clock)
    : CallRecorder("expansionStore"),
      folder_(std::move(assetsFolder)),
      clock_(clock ? std::move(clock) : Clock(steadySeconds)) {
    // With an error code, a folder that cannot be examined counts as missing instead of throwing.
    std::error_code ec;
    present_ = !folder_.empty() && std::filesystem::is_directory(folder_, ec);
}

void InProcessExpansionStore::setRunsOnStorePlatform(bool on) {
    std::lock_guard lock(mutex_);
    platform_ = on;
}

void InProcessExpansionStore::setStorageAvailable(bool on) {
    std::lock_guard lock(mutex_);
    storage_ = on;
}

void InProcessExpansionStore::setPresent(bool present) {
    std::lock_guard lock(mutex_);
    present_ = present;
    arrivalDelay_.reset();
    arrivesAt_.reset();
}

void InProcessExpansionStore::setArrivesAfterRequest(double seconds) {
    std::lock_guard lock(mutex_);
    present_ = false;
    arrivalDelay_ = seconds;
    arrivesAt_.reset();
}

bool InProcessExpansionStore::runsOnStorePlatform() const {
    std::lock_guard lock(mutex_);
    return platform_;
}

std::optional<std::string> InProcessExpansionStore::expansionFolder() const {
    std::lock_guard lock(mutex_);
    if (!storage_) return std::nullopt;
    return folder_.string();
}

std::optional<std::string> InProcessExpansionStore::mainExpansionPath(
    const std::string& folder) const {
    std::lock_guard lock(mutex_);
    // Requested at 10 with a delay of 5, the file is missing at 14.9 and there from 15. The clock
    // is called with the mutex held, so it must not call back into the store.
    bool arrived = arrivesAt_ && clock_() >= *arrivesAt_;
    if (!storage_ || folder != folder_.string() || !(present_ || arrived)) return std::nullopt;
    return folder_.string();
}

void InProcessExpansionStore::fetchExpansion() {
    record("fetchExpansion");  // throws when told to fail
    std::lock_guard lock(mutex_);
    // A repeated request keeps the first due time.
    if (arrivalDelay_ && !arrivesAt_) arrivesAt_ = clock_() + *arrivalDelay_;
}

}  // namespace platform
