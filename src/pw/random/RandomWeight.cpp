#include "pw/random/RandomWeight.h"

namespace pw {

void WeightTracker::add(const WeightPair& pair) {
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
    end(session);
    std::unique_ptr<WeightTracker> tracker = pool_.Pop();
    if (!tracker) tracker = std::make_unique<WeightTracker>();
    sessions_.emplace(std::string(session), std::move(tracker));
}

void RandomWeight::end(std::string_view session) {
    auto it = sessions_.find(session);
    if (it == sessions_.end()) return;
    std::unique_ptr<WeightTracker> tracker = std::move(it->second);
    sessions_.erase(it);
    tracker->clear();
    pool_.Push(std::move(tracker));
}

void RandomWeight::add(std::string_view session, bool clearSession,
                       std::initializer_list<WeightPair> pairs) {
    if (clearSession || !find(session)) start(session);
    WeightTracker* tracker = find(session);
    for (const auto& p : pairs)
        tracker->add(p);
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
    auto it = sessions_.find(session);
    return it == sessions_.end() ? nullptr : it->second.get();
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
    double r = tracker->totalValue() * u;
    for (const auto& p : tracker->list()) {
        if (r < p.weightValue()) return &p;
        r -= p.weightValue();
    }
    eng::Log::info("[PWRandomWeight](get) Get object failed! We've got an error somewhere!");
    return nullptr;
}

}  // namespace pw
