/*
 * Hands one shared data object to both the pose and its animation state; until that has happened,
 * the per-frame step does nothing.
 */
#include "engine/skeleton/skeleton_animation.h"

#include "engine/game_object.h"
#include "engine/world.h"

namespace eng {

void SkeletonAnimation::setSkeletonData(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    skeleton_ = std::make_unique<Skeleton>(data_);
    state_.emplace(data_);
}

void SkeletonAnimation::update() {
    if (!state_ || freeze) return;
    state_->update(gameObject().world().time().deltaTime * timeScale);
}

}  // namespace eng
