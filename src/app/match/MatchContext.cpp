#include "app/match/MatchContext.h"

#include <utility>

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
    if (attached()) world_->setService<MatchContext>(nullptr);
}

MatchContext* MatchContext::Of(const eng::World& world) {
    return world.service<MatchContext>();
}

}  // namespace app
