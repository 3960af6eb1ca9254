// Canned pop, bounce, rock, slide, slam and jiggle effects for a scene
// object, each two to five tween steps. The first step replaces the
// target's running steps on its thread; the later ones queue behind it.
// Each returns the last step it filed.
#pragma once

#include <memory>

#include "pw/tween/SceneObjectTween.h"
#include "pw/tween/TweenStep.h"
#include "pw/tween/Tweener.h"

namespace pw::Tween {

struct TweenUtils {
    using Step = std::shared_ptr<TweenStep>;

    // Set-up: activate and squash to (0.01, 0.1, 0.1). Pops to 1.1, settles at 1.
    static Step easeBounceIn(SceneObjectTween& target, Tweener& tweener, bool setup = false,
                             float delay = 0);
    // Set-up: activate at scale 1. Pops to 1.1, shrinks to 0.1.
    static Step easeBounceOut(SceneObjectTween& target, Tweener& tweener, bool setup = false,
                              float delay = 0);
    // Set-up: activate with x scale 0.1. Pops to 1.1, settles at 1 with an elastic wobble.
    static Step easeElasticBounceIn(SceneObjectTween& target, Tweener& tweener, bool setup = false,
                                    float delay = 0);
    // Set-up as the elastic one, plus world rotation 0. Pops and tilts, then settles.
    static Step easeRockBounceIn(SceneObjectTween& target, Tweener& tweener, float rockAngle,
                                 bool setup = false, float delay = 0);
    static Step easeRockBounceOut(SceneObjectTween& target, Tweener& tweener, float rockAngle,
                                  float delay = 0);

    // Positions are in world space; the steps drive the local x and y that reach them.
    // Jumps to the start, then slides back to where it was.
    static Step easeSlideIn(SceneObjectTween& target, Tweener& tweener, float startX, float startY,
                            float delay = 0);
    static Step easeSlideOut(SceneObjectTween& target, Tweener& tweener, float destX, float destY,
                             float delay = 0);
    // Hits the destination, bounces 15% back towards the start, lands again.
    static Step easeSlamIn(SceneObjectTween& target, Tweener& tweener, float destX, float destY,
                           float delay = 0);
    // Swings about z on the thread "jiggle" and comes back to where it started.
    static Step jiggleRotation(SceneObjectTween& target, Tweener& tweener, float magnitude,
                               float delay = 0);
};

}  // namespace pw::Tween
