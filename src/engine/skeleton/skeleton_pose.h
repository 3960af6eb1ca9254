// Posing a skeleton for drawing: animation timelines onto bones and slots,
// then world transforms down the bone tree.
//
// A frame's pose starts from the set-up pose of the bones; each track of
// the animation state then applies its current animation at its time, in
// track order, so a higher track overrides what a lower one keyed (a face
// track over a body track). A local-pose hook runs once per bone, after the
// timelines and before the world transforms: the battle stage shapes its
// customers' bodies with it (bone scales) without touching the animations.
//
// Posing is a drawing step: it never runs headless, so simulations and
// replays do not depend on it.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "engine/transform.h"

namespace eng {

using LocalPoseHook = std::function<void(Bone&)>;

// Keys of one animation at `time` (seconds into it).
void applyAnimation(const AnimationData& animation, double time, Skeleton& skeleton);
// Set-up bones, then every track's current entry.
void applyState(const AnimationState& state, Skeleton& skeleton);
// One transform per bone from bone space to skeleton space; parents before children.
void computeWorldTransforms(Skeleton& skeleton, std::vector<Affine2>& out,
                            const LocalPoseHook& hook = {});
// Corners (bl, tl, tr, br) of a region attachment in skeleton space.
std::array<Vec2, 4> regionCorners(const Attachment& region, const Affine2& bone);

}  // namespace eng
