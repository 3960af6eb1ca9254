/*
 * Passes a match's entry to the scene builder through a world's service slot.
 */
#include "app/match/MatchEntry.h"

#include <utility>

#include "engine/world.h"

namespace app {

MatchEntryHandOver::MatchEntryHandOver(eng::World& world, MatchEntry entry)
    : world_(world), entry_(std::move(entry)) {
    world_.setService<MatchEntryHandOver>(this);
}

MatchEntryHandOver::~MatchEntryHandOver() {
    if (world_.service<MatchEntryHandOver>() == this)
        world_.setService<MatchEntryHandOver>(nullptr);
}

std::optional<MatchEntry> MatchEntryHandOver::Take(eng::World& world) {
    MatchEntryHandOver* handed = world.service<MatchEntryHandOver>();
    if (!handed) return std::nullopt;
    // Emptying the slot makes a second Take return nothing, and the destructor then leaves the
    // slot alone.
    world.setService<MatchEntryHandOver>(nullptr);
    return handed->entry_;
}

}  // namespace app
