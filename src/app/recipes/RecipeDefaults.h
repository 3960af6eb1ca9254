// The plain looks the recipe objects fall back on when the scene or an
// asset package gives none: the frame skeleton of a button, the shared
// background skeleton of the firing animation, and the stand-in firing
// animation (the template a recipe gets when its own package is missing).
// Built once in code so that a match never waits on a missing file.
#pragma once

#include <memory>

#include "engine/assets/template.h"
#include "engine/skeleton/skeleton_data.h"

namespace app {

// "recipe_frame_idle", "recipe_frame_charge", the ready-in, ready-idle and
// fire animations for p1 and p2; skins "frame_t1" to "frame_t3", each the
// tier's 220-unit frame from the art sheet "recipes".
std::shared_ptr<const eng::SkeletonData> RecipeFrameSkeleton();
// "BG_T1".."BG_T3", the top and bottom colour layers, the twelve
// ingredient slots and the five ingredient attachments.
std::shared_ptr<const eng::SkeletonData> RecipeBackgroundSkeleton();
// "tier1".."tier3" with an "fpo_effect" event and one "fpo_bite" event per
// bite of the tier.
std::shared_ptr<const eng::SkeletonData> StandInRecipeSkeleton();
// A RecipeSpine object playing StandInRecipeSkeleton ("FPORecipeSpine").
std::shared_ptr<const eng::Template> StandInRecipeSpineTemplate();

}  // namespace app
