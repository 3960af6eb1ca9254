/*
 * Ties a match's objects to a world through its service slot, where Of and the static part getters
 * find them. Attach must be called before they can.
 */
#include "app/match/MatchContext.h"

#include <utility>

#include "app/match/MatchOnline.h"
#include "app/match/PlayerManager.h"
#include "engine/world.h"

namespace app {

MatchContext::MatchContext(eng::World& world, MatchEntry entry)
    : world_(&world), entry_(std::move(entry)) {}

void MatchContext::Attach() {
    world_->setService<MatchContext>(this);
}

bool MatchContext::attached() const {
    return world_->service<MatchContext>() == this;
}

MatchContext::~MatchContext() {
    // The turn cycle holds a link back to this context, so it is told to drop it first.
    if (players) players->setMatch(nullptr);
    if (attached()) world_->setService<MatchContext>(nullptr);
}

LevelManager* MatchContext::levels() const {
    return world_->service<LevelManager>();
}

MatchOnline* MatchContext::online() const {
    return MatchOnline::In(*world_);
}

MatchContext* MatchContext::Of(const eng::World& world) {
    return world.service<MatchContext>();
}

}  // namespace app
