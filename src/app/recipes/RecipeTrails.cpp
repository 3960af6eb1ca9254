// The manager's per-frame work: tile trails flying to the recipe buttons and
// the recipe texts popping in and out during a firing.
#include <algorithm>

#include "app/recipes/RecipeButton.h"
#include "app/recipes/RecipeManager.h"
#include "engine/d2/trail_renderer.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/label.h"
#include "engine/world.h"

namespace app {

namespace {

constexpr float kTextGrowSeconds = 0.3f;
constexpr float kTextShrinkSeconds = 0.25f;

// The result is an index into trailTemplates; -1 means the type has no trail, and
// CreateTileRecipeTrail then starts none.
int trailColourOf(TileType type) {
    switch (type) {
        case TileType::TileDairy:
            return RecipeManager::Yellow;
        case TileType::TileMeat:
            return RecipeManager::Red;
        case TileType::TileGrain:
            return RecipeManager::Orange;
        case TileType::TileVeg:
            return RecipeManager::Green;
        case TileType::TileCandy:
            return RecipeManager::Pink;
        default:
            return -1;
    }
}

void setScale(eng::Label* label, float s) {
    label->transform().setLocalScale(eng::Vec3{s, s, 1});
}

}  // namespace

// Sends one trail to the first of the turn owner's recipes that uses this type and still needs it.
// If the first recipe already has enough dairy, for example, a dairy tile flies to the next one
// that lacks it.
void RecipeManager::CreateTileRecipeTrail(TileType type, eng::Vec3 worldStart) {
    const std::vector<RecipePtr>& side =
        context_->turnOwnerIsLocal() ? localPlayerRecipes_ : remotePlayerRecipes_;
    Recipe* target = nullptr;
    for (const RecipePtr& recipe : side) {
        const std::vector<TileType>& types = recipe->TileTypes();
        if (std::find(types.begin(), types.end(), type) != types.end() &&
            !recipe->IsTileTypeActivationMet(type)) {
            target = recipe.get();
            break;
        }
    }
    const int colour = trailColourOf(type);
    // Leaving here starts no routine, so this call will not lead to onActiveTrailsFinish.
    if (!target || colour < 0 || !target->RecipeButton()) return;
    eng::GameObject* trail = nullptr;
    if (const auto& tmpl = trailTemplates[static_cast<std::size_t>(colour)])
        trail = eng::instantiate(world(), *tmpl, recipeCanvas);
    // Covers both a colour without a template and a template that failed to instantiate.
    if (!trail) {
        trail = world().createUIObject("RecipeTrail", recipeCanvas);
        trail->addComponent<eng::TrailRenderer>()->time = 0.25f;
    }
    // The trail is listed before its routine starts, so another trail landing meanwhile does not
    // find the list empty and report the end too early.
    activeTrails_.emplace_back(trail);
    ++trailsStarted_;
    // The target is read once at launch, so a button that moves during the flight is not followed.
    // It is used as a point in recipeCanvas's local space, like the start.
    const eng::Vec3 end = target->RecipeButton()->transform().localPosition();
    startRoutine(TweenTileRecipeTrail(eng::Ref<eng::GameObject>(trail), worldStart, end));
}

// The trail object can be destroyed while the routine is suspended, so its Ref is tested again
// after each wait. The arguments are taken by value because the routine outlives the call that
// started it.
eng::Routine RecipeManager::TweenTileRecipeTrail(eng::Ref<eng::GameObject> trail,
                                                 eng::Vec3 worldStart, eng::Vec3 end) {
    const eng::Vec3 start = recipeCanvas->transform().inverseTransformPoint(worldStart);
    eng::TrailRenderer* line = trail ? trail->getComponent<eng::TrailRenderer>() : nullptr;
    if (trail) trail->transform().setLocalPosition(start);
    // Points recorded before the jump to the start would otherwise draw a streak across the
    // canvas.
    if (line) line->clear();
    float journey = 0;
    while (trail && journey < trailPathDuration) {
        journey += world().time().deltaTime;
        // The last frame usually overshoots: with a duration of 0.5 and a journey of 0.52, the
        // clamp gives 1 and the head stops at the curve's end value.
        const float p = std::clamp(journey / trailPathDuration, 0.0f, 1.0f);
        const float eased = trailPathAnimCurve.evaluate(p);
        trail->transform().setLocalPosition(start + (end - start) * eased);
        co_await eng::nextFrame();
    }
    // The tail fades out behind the landed head.
    eng::Ref<eng::TrailRenderer> tail(trail ? line : nullptr);
    // With emission off no new points are added, so the count can fall to zero as the old ones
    // expire and the loop can end.
    if (tail) tail->emitting = false;
    while (tail && tail->positionCount() > 0)
        co_await eng::nextFrame();
    // References to objects destroyed elsewhere are swept out too, as they would keep the list
    // from ever becoming empty.
    activeTrails_.erase(std::remove_if(activeTrails_.begin(), activeTrails_.end(),
                                       [&](const eng::Ref<eng::GameObject>& t) {
                                           return !t || t.get() == trail.get();
                                       }),
                        activeTrails_.end());
    if (trail) world().destroy(trail.get());
    // Waiting for the end of the frame lets a trail launched later in this frame count as active
    // and hold back the callback.
    co_await eng::endOfFrame();
    if (activeTrails_.empty() && onActiveTrailsFinish) onActiveTrailsFinish();
}

// The default covers TileMeat as well as types that have no font of their own.
const std::string& RecipeManager::GetFontMaterialByType(TileType type) const {
    switch (type) {
        case TileType::TileDairy:
            return dairyFont;
        case TileType::TileGrain:
            return grainFont;
        case TileType::TileVeg:
            return vegFont;
        case TileType::TileCandy:
            return candyFont;
        default:
            return meatFont;
    }
}

// The name appears at once and lasts 0.3 + 2 + 0.25 = 2.55 seconds. The effect text waits 0.5 and
// stays 1.5, which also makes 2.55, so texts started together vanish together.
void RecipeManager::ShowRecipeText(const std::string& text, TileType type) {
    if (!nameLabel) return;
    nameLabel->transform().setLocalRotation(4);
    nameLabel->setText(text);
    nameLabelFont_ = GetFontMaterialByType(type);
    runText(nameLabel, 0, 2);
}

void RecipeManager::ShowRecipeEffectText(const std::string& text) {
    if (!effectTextLabel) return;
    effectTextLabel->transform().setLocalRotation(0);
    effectTextLabel->setText(text);
    effectLabelFont_ = normalFont;
    runText(effectTextLabel, 0.5f, 1.5f);
}

// Each label has one routine at most. The old one is stopped first, since two running at once
// would both set the label's scale every frame.
void RecipeManager::runText(eng::Label* label, float delay, float stay) {
    eng::RoutineHandle& running = textRoutines_[label];
    if (running.running()) stopRoutine(running);
    running = startRoutine(TweenRecipeText(delay, stay, label));
}

eng::Routine RecipeManager::TweenRecipeText(float delay, float stay, eng::Label* label) {
    if (delay > 0) co_await eng::waitSeconds(delay);
    float journey = 0;
    while (journey < kTextGrowSeconds) {
        journey += world().time().deltaTime;
        const float p = std::clamp(journey / kTextGrowSeconds, 0.0f, 1.0f);
        // Growth starts from a tenth of full size: a curve value of 0 gives 0.1, 0.5 gives 0.55
        // and 1 gives 1.
        setScale(label, 0.1f + 0.9f * scaleTextUpCurve.evaluate(p));
        co_await eng::nextFrame();
    }
    co_await eng::waitSeconds(stay);
    journey = 0;
    while (journey < kTextShrinkSeconds) {
        journey += world().time().deltaTime;
        const float p = std::clamp(journey / kTextShrinkSeconds, 0.0f, 1.0f);
        // Here the curve runs the other way and is subtracted, so a value of 1 leaves the label at
        // scale 0, which hides it without deactivating it.
        setScale(label, 1.0f - scaleTextDownCurve.evaluate(p));
        co_await eng::nextFrame();
    }
}

}  // namespace app
