// A skeletal animation across the board: a wipe's "horizontal_swipe" or
// "vertical_swipe", or the "radial_effect" slam. It places itself in the
// area below the board (or at the world position given when it has none),
// plays once and removes itself when the animation completes.
#pragma once

#include <string_view>

#include "app/recipes/RecipeEffects.h"
#include "engine/component.h"
#include "engine/math.h"

namespace eng {
class RectTransform;
class SkeletonAnimation;
class TrackEntry;
class World;
}  // namespace eng

namespace app {

class SpecialBoardEffects : public eng::Component, public BoardSwipeEffect {
public:
    using AnimEffect = BoardSwipe;

    eng::RectTransform* bottomScreen = nullptr;  // may be none
    eng::SkeletonAnimation* skeletonAnim = nullptr;

    void start() override;
    void PlayAnimationAt(eng::Vec2 worldPosition, AnimEffect effect) override;
    void OnAnimComplete(eng::TrackEntry& entry);

    // "" for a value outside the enumeration.
    static std::string_view AnimationName(AnimEffect effect);

private:
    bool listening_ = false;
};

// One swipe of a wipe at a tile's cell: an instance of the recipe's board
// animation under the recipe canvas below the board of the world's running
// match, placed and started.
void PlayRecipeBoardSwipe(const eng::World& world, const Recipe& recipe, const VirtualTile& tile,
                          BoardSwipe swipe);

}  // namespace app
