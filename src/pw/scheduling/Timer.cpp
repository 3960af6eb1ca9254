/*
 * Keeps keyed countdowns in one function-local state and runs them from the unscaled tick. The
 * first start or stop subscribes the sweep; from then on a tick counts down the entries in a copy
 * of the list, runs due actions and unlists finished entries. Actions may start, stop or clear
 * timers in the middle of a sweep, so an entry's listed flag, not its presence in the copy,
 * decides whether it still counts.
 */
#include "pw/scheduling/Timer.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "pw/scheduling/UnscaledUpdate.h"

namespace pw {

namespace {

struct TimerDef {
    std::string id;
    float _time = 0;
    std::function<void()> _completeAction;
    bool listed = true;  // false once removed from the list

    void update(float dt) {
        _time -= dt;
        if (_time <= 0 && _completeAction) {
            // Cleared before it runs, so it runs at most once.
            auto action = std::move(_completeAction);
            // A moved-from std::function has no guaranteed state, so it is emptied explicitly.
            _completeAction = nullptr;
            action();
        }
    }
    bool isComplete() const { return _time <= 0; }
};

struct TimerState {
    bool created = false;
    eng::Subscription subscription;
    std::vector<std::shared_ptr<TimerDef>> timers;
    std::int32_t uniqueId = 0;
};

TimerState& timerState() {
    static TimerState s;
    return s;
}

void unlist(const std::shared_ptr<TimerDef>& def) {
    auto& timers = timerState().timers;
    auto it = std::find(timers.begin(), timers.end(), def);
    if (it == timers.end()) return;
    (*it)->listed = false;
    timers.erase(it);
}

void sweep(float dt) {
    auto& timers = timerState().timers;
    if (timers.empty()) return;
    // Entries added during the sweep are not in the copy; entries removed
    // during it are skipped through their flag.
    const auto visiting = timers;
    for (auto it = visiting.rbegin(); it != visiting.rend(); ++it) {
        const auto& def = *it;
        if (!def->listed) continue;
        def->update(dt);
        // If the action restarted its own id, start has already unlisted this entry; unlist
        // searches by pointer, so the new one stays.
        if (def->isComplete()) unlist(def);
    }
}

void ensureCreated() {
    TimerState& s = timerState();
    if (s.created) return;
    s.created = true;
    s.timers.clear();
    s.uniqueId = 0;
    s.subscription = unscaledUpdateEvent().subscribe([](float dt) { sweep(dt); });
}

}  // namespace

std::string Timer::start(std::function<void()> complete, float seconds, std::string_view id) {
    ensureCreated();
    std::string key(id);
    // Two unnamed starts after a reset give "def0" and "def1".
    if (key.empty()) key = std::string(_DEFAULT_ID) + std::to_string(timerState().uniqueId++);
    // Keeps at most one listed timer per id, which lets stop return at the first match.
    stop(key);
    auto def = std::make_shared<TimerDef>();
    def->id = key;
    def->_time = seconds;
    def->_completeAction = std::move(complete);
    timerState().timers.push_back(std::move(def));
    return key;
}

void Timer::stop(std::string_view id) {
    ensureCreated();
    auto& timers = timerState().timers;
    for (auto it = timers.rbegin(); it != timers.rend(); ++it) {
        if ((*it)->id == id) {
            // A copy, since erasing shifts the vector's elements under a reference.
            std::shared_ptr<TimerDef> found = *it;
            unlist(found);
            return;
        }
    }
}

std::size_t Timer::pendingCount() {
    return timerState().timers.size();
}

void Timer::resetForTests() {
    ClearAll();
}

void Timer::ClearAll() {
    TimerState& s = timerState();
    s.subscription.reset();
    // Flagged as well as dropped, so that a sweep in progress skips them.
    for (auto& def : s.timers)
        def->listed = false;
    s.timers.clear();
    s.uniqueId = 0;
    s.created = false;
}

}  // namespace pw
