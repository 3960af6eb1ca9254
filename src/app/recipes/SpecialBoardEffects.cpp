/*
 * Plays a one-shot animation over the board for a recipe that sweeps a row or column or slams an
 * area. PlayRecipeBoardSwipe builds the object under the bottom grid canvas and makes sure it has
 * the component. A slam is then placed and played directly, while a row or column sweep is handed
 * to the grid view together with the component. The object removes itself when its animation
 * completes, which relies on start having subscribed, or at once if nothing can be played.
 */
#include "app/recipes/SpecialBoardEffects.h"

#include "app/grid/view/VisualGrid.h"
#include "app/match/MatchContext.h"
#include "app/recipes/Recipe.h"
#include "app/recipes/RecipeManager.h"
#include "engine/assets/template.h"
#include "engine/game_object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/world.h"

namespace app {

// A value outside the enum gives an empty name, which PlayAnimationAt treats as nothing to play.
std::string_view SpecialBoardEffects::AnimationName(AnimEffect effect) {
    switch (effect) {
        case AnimEffect::Horizontal:
            return "horizontal_swipe";
        case AnimEffect::Vertical:
            return "vertical_swipe";
        case AnimEffect::Slam:
            return "radial_effect";
    }
    return "";
}

// The listening_ flag keeps a repeated start from subscribing twice. A skeleton already assigned
// is kept.
void SpecialBoardEffects::start() {
    if (!skeletonAnim) skeletonAnim = getComponent<eng::SkeletonAnimation>();
    if (!skeletonAnim || listening_) return;
    subscribe(skeletonAnim->state().onComplete, this, &SpecialBoardEffects::OnAnimComplete);
    listening_ = true;
}

// Takes a world position and drops the axis the sweep runs along. If it maps to (120, -80) on the
// bottom screen, Vertical lands at (120, 0), Horizontal at (0, -80) and Slam stays put. Without a
// bottom screen or a rect of its own, the object goes to the unmodified world position.
void SpecialBoardEffects::PlayAnimationAt(eng::Vec2 p, AnimEffect effect) {
    eng::Vec2 at{0, 0};
    if (bottomScreen) at = bottomScreen->inverseTransformPoint({p.x, p.y, 0}).xy();
    if (effect == AnimEffect::Vertical) at.y = 0;
    if (effect == AnimEffect::Horizontal) at.x = 0;
    if (bottomScreen && rectTransform())
        rectTransform()->setAnchoredPosition(at);
    else
        transform().setPosition({p.x, p.y, transform().position().z});

    // This may run before start, right after the component was added, so the skeleton is looked up
    // here as well.
    if (!skeletonAnim) skeletonAnim = getComponent<eng::SkeletonAnimation>();
    const std::string_view name = AnimationName(effect);
    // The animation must not loop, because its completion is what removes the object.
    eng::TrackEntry* entry = skeletonAnim && !name.empty()
                                 ? skeletonAnim->state().setAnimation(0, name, false)
                                 : nullptr;
    // Nothing to play would leave the object for good.
    if (!entry) world().destroy(&gameObject());
}

void SpecialBoardEffects::OnAnimComplete(eng::TrackEntry&) {
    world().destroy(&gameObject());
}

void PlayRecipeBoardSwipe(const eng::World& matchWorld, const Recipe& recipe,
                          const VirtualTile& tile, BoardSwipe swipe) {
    RecipeManager* manager = MatchContext::RecipesIn(matchWorld);
    VisualGrid* view = MatchContext::ViewIn(matchWorld);
    if (!manager || !view) return;
    // The match world arrives as const, so the objects are created through the manager's world.
    eng::World& world = manager->world();
    eng::GameObject* canvas = manager->BottomGridCanvas();
    const auto& prefab = recipe.SpecialBoardFXSpinePrefab();
    eng::GameObject* object = prefab ? eng::instantiate(world, *prefab, canvas)
                                     : world.createUIObject("SpecialBoardEffects", canvas);
    if (!object) return;
    auto* fx = object->getComponent<SpecialBoardEffects>();
    if (!fx) fx = object->addComponent<SpecialBoardEffects>();
    // PlayAnimationAt needs this to convert positions, so it is set before any play; a value from
    // the template takes precedence.
    if (!fx->bottomScreen && canvas) fx->bottomScreen = canvas->rectTransform();
    if (swipe == BoardSwipe::Slam) {
        fx->PlayAnimationAt(view->CellWorldPosition(tile.Index), swipe);
        return;
    }
    // Slam has already returned, so whatever is not Vertical here is Horizontal.
    view->CreateRecipeBoardFX(
        tile,
        swipe == BoardSwipe::Vertical ? SpecialTileType::Vertical : SpecialTileType::Horizontal,
        fx);
}

}  // namespace app
