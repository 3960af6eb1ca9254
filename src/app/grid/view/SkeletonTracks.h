// Track helpers shared by the tile and block views.
#pragma once

#include <string>
#include <string_view>

#include "engine/skeleton/skeleton_animation.h"

namespace app {

// Name of the animation on the track; "" when none (or no skeleton).
inline std::string CurrentAnimationName(eng::SkeletonAnimation* anim, int track) {
    if (!anim || !anim->valid()) return {};
    const eng::TrackEntry* entry = anim->state().getCurrent(track);
    return entry ? entry->animationName() : std::string();
}

// Delay 0 replaces the track's animation now; any other delay clears the
// track and queues the animation to start after it. Null when it cannot play.
inline eng::TrackEntry* PlayOnTrack(eng::SkeletonAnimation* anim, std::string_view name, bool loop,
                                    int track, float delay) {
    if (!anim || !anim->valid()) return nullptr;
    if (delay == 0) return anim->state().setAnimation(track, name, loop);
    anim->state().clearTrack(track);
    return anim->state().addAnimation(track, name, loop, delay);
}

}  // namespace app
