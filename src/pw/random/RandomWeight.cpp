/*
 * Holds named lists of weighted candidates and picks from them by walking the weights in list
 * order. Opening a name creates or empties its list, adding fills it, and ending it returns the
 * cleared tracker to a pool for a later open. find remembers the last session it hit, so code that
 * erases a session must drop that memory first.
 */
#include "pw/random/RandomWeight.h"

namespace pw {

void WeightTracker::add(const WeightPair& pair) {
    // Replacing in place keeps the list order that pick walks. Pairs without an object share the
    // null identity, so a tracker holds at most one of them.
    for (auto& existing : list_)
        if (existing.identity() == pair.identity()) {
            existing = pair;
            return;
        }
    list_.push_back(pair);
}

double WeightTracker::totalValue() const {
    double total = 0;
    for (const auto& p : list_)
        total += p.weightValue();
    return total;
}

void RandomWeight::start(std::string_view session) {
    open(session);
}

WeightTracker* RandomWeight::open(std::string_view session) {
    // An open session is emptied in place: ending it would pool its tracker
    // and the opening below take that same tracker straight back.
    if (WeightTracker* tracker = find(session)) {
        tracker->clear();
        return tracker;
    }
    std::unique_ptr<WeightTracker> tracker = pool_.Pop();
    if (!tracker) tracker = std::make_unique<WeightTracker>();
    auto it = sessions_.emplace(std::string(session), std::move(tracker)).first;
    // Map nodes do not move, so these pointers hold until the entry is erased.
    last_.name = &it->first;
    last_.tracker = it->second.get();
    return last_.tracker;
}

void RandomWeight::end(std::string_view session) {
    auto it = sessions_.find(session);
    if (it == sessions_.end()) return;
    // Must come before the erase: the remembered name is the map key itself, and the next find
    // would read it after it was freed.
    if (last_.name == &it->first) last_ = LastFound();
    std::unique_ptr<WeightTracker> tracker = std::move(it->second);
    sessions_.erase(it);
    // Cleared before pooling, since open hands out a pooled tracker as it is.
    tracker->clear();
    pool_.Push(std::move(tracker));
}

void RandomWeight::addRange(std::string_view session, bool clearSession, const WeightPair* pairs,
                            std::size_t count) {
    WeightTracker* tracker = clearSession ? open(session) : find(session);
    if (!tracker) tracker = open(session);
    for (std::size_t i = 0; i < count; ++i)
        tracker->add(pairs[i]);
}

void RandomWeight::refill(std::string_view session, const std::vector<WeightPair>& pairs) {
    if (const WeightTracker* tracker = find(session)) {
        const std::vector<WeightPair>& held = tracker->list();
        bool same = held.size() == pairs.size();
        // Order and weights count too: A, B held against B, A given is rebuilt.
        for (std::size_t i = 0; same && i < pairs.size(); ++i)
            same = held[i].samePair(pairs[i]);
        if (same) return;
    }
    start(session);
    addAll(session, pairs);
}

int RandomWeight::size(std::string_view session) const {
    const WeightTracker* t = find(session);
    return t ? static_cast<int>(t->list().size()) : 0;
}

const std::vector<WeightPair>* RandomWeight::list(std::string_view session) const {
    const WeightTracker* t = find(session);
    return t ? &t->list() : nullptr;
}

WeightTracker* RandomWeight::find(std::string_view session) const {
    if (last_.name && *last_.name == session) return last_.tracker;
    auto it = sessions_.find(session);
    if (it == sessions_.end()) return nullptr;
    last_.name = &it->first;
    last_.tracker = it->second.get();
    return last_.tracker;
}

const WeightPair* RandomWeight::pick(std::string_view session, std::string_view randomSession) {
    // Drawn first: the random session advances even when the pick fails.
    const double u = Random::randomDouble(randomSession);
    const WeightTracker* tracker = find(session);
    if (!tracker) {
        eng::Log::info("[PWRandomWeight](get) No session named \"" + std::string(session) +
                       "\" exists! Returning null.");
        return nullptr;
    }
    // With weights 1 and 3 and u = 0.5, r starts at 2; it is not below 1, so it drops to 1, which
    // is below 3, and the second pair wins.
    double r = tracker->totalValue() * u;
    for (const auto& p : tracker->list()) {
        if (r < p.weightValue()) return &p;
        r -= p.weightValue();
    }
    // Reached when the list is empty or all weights are 0, and it can be when u is exactly 1.0.
    eng::Log::info("[PWRandomWeight](get) Get object failed! We've got an error somewhere!");
    return nullptr;
}

}  // namespace pw
