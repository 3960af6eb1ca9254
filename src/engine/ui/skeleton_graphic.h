// Draws the SkeletonAnimation on the same object as a canvas element: each
// slot, in slot order, shows its region attachment as an image tinted by
// the skeleton's, the slot's and this element's colours. Skeleton units
// are the element's local units, with the skeleton's origin at the rect's
// pivot. Attachment paths are sprite references ("food/tile_dairy") or PNG
// paths; a missing sprite draws a plain box.
//
// The pose is worked out when the frame is drawn (see skeleton_pose.h), so
// headless runs never pay for it. localPose, when set, is the per-bone hook
// between the animation and the world transforms.
#pragma once

#include <vector>

#include "engine/object.h"
#include "engine/skeleton/skeleton_pose.h"
#include "engine/ui/graphic.h"

namespace eng {

class SkeletonAnimation;

class SkeletonGraphic : public Graphic {
public:
    void awake() override;

    LocalPoseHook localPose;

    void appendDraw(DrawList& list, float groupAlpha) const override;

private:
    Ref<SkeletonAnimation> animation_;
    mutable std::vector<Affine2> world_;  // reused frame to frame
};

}  // namespace eng
