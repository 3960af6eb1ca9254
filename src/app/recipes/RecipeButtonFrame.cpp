// The button's frame animations (charge, ready, fire) and its slide at a
// turn change.
#include <algorithm>
#include <string_view>

#include "app/recipes/Recipe.h"
#include "app/recipes/RecipeButton.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/world.h"
#include "pw/scheduling/Timer.h"

namespace app {

namespace {

// Matches the 0.4 second length of the built-in "recipe_frame_charge" animation, so one beat fits
// before the timer brings back idle.
constexpr float kChargeSeconds = 0.4f;

// Called for every tile a recipe collects: compares without building names.
bool isReadyAnimation(std::string_view name) {
    // The name is peeled from the front: "recipe_frame_ready_idle_p1" leaves "idle_p1", then "p1",
    // and passes. "recipe_frame_ready_idle" fails, since the kind must be followed by a side.
    constexpr std::string_view prefix = "recipe_frame_ready_";
    if (!name.starts_with(prefix)) return false;
    name.remove_prefix(prefix.size());
    for (std::string_view kind : {"in_", "idle_", "fire_"})
        if (name.starts_with(kind)) {
            const std::string_view side = name.substr(kind.size());
            return side == "p1" || side == "p2";
        }
    return false;
}

}  // namespace

// Does nothing while the skeleton is absent or not valid, so callers need no check of their own.
// It plays on track 0, the track that FrameAnimation reads and AnimationComplete answers to.
void RecipeButton::playFrame(const char* animation, bool loop) {
    if (!buttonSkeletonGraphic || !buttonSkeletonGraphic->valid()) return;
    eng::AnimationState& state = buttonSkeletonGraphic->state();
    state.clearTrack(0);
    state.setAnimation(0, animation, loop);
}

std::string RecipeButton::FrameAnimation() const {
    if (!buttonSkeletonGraphic || !buttonSkeletonGraphic->valid()) return {};
    eng::TrackEntry* entry = buttonSkeletonGraphic->state().getCurrent(0);
    return entry ? entry->animationName() : std::string();
}

// A tile that arrives while a ready-in, ready-idle or fire animation is on must not knock the
// button back to charging, so that case returns before the timer is started.
void RecipeButton::PlayCollectAnimationFX() {
    if (buttonSkeletonGraphic && buttonSkeletonGraphic->valid())
        if (const eng::TrackEntry* entry = buttonSkeletonGraphic->state().getCurrent(0);
            entry && isReadyAnimation(entry->animationName()))
            return;
    playFrame("recipe_frame_charge", true);
    // The charge loops, so AnimationComplete ignores it and this timer is what ends it. The
    // callback tests its reference to the button before using it.
    pw::Timer::start(
        [self = eng::Ref<RecipeButton>(this)] {
            if (self) self->playFrame("recipe_frame_idle", true);
        },
        kChargeSeconds, timerName_);
}

void RecipeButton::PlayFireAnimationFX() {
    // A pending charge timer would otherwise put idle over the fire animation. The fire is not
    // looped, so its end reaches AnimationComplete, which sets idle.
    pw::Timer::stop(timerName_);
    playFrame(ownerIsLocal_ ? "recipe_frame_ready_fire_p1" : "recipe_frame_ready_fire_p2", false);
}

void RecipeButton::AnimationComplete(eng::TrackEntry& entry) {
    if (entry.loop() || entry.trackIndex() != 0) return;
    // The name is taken before the track is cleared, because the entry belongs to that track.
    // After a name that matches none of the cases the track stays empty.
    const std::string name = entry.animationName();
    buttonSkeletonGraphic->state().clearTrack(0);
    if (name == "recipe_frame_ready_in_p1")
        playFrame("recipe_frame_ready_idle_p1", true);
    else if (name == "recipe_frame_ready_in_p2")
        playFrame("recipe_frame_ready_idle_p2", true);
    else if (name == "recipe_frame_ready_fire_p1" || name == "recipe_frame_ready_fire_p2")
        playFrame("recipe_frame_idle", true);
}

void RecipeButton::OnEventPlayerTransition(bool turnOwnerIsLocal) {
    // Two slides at once would both write the anchored position, so a running one is stopped
    // first.
    if (slide_.running()) stopRoutine(slide_);
    slide_ = startRoutine(TweenButtonDuringTurnTransition(ownerIsLocal_ != turnOwnerIsLocal));
}

eng::Routine RecipeButton::TweenButtonDuringTurnTransition(bool toOnScreen) {
    const eng::Vec2 start = rectTransform()->anchoredPosition();
    const eng::Vec2 target =
        toOnScreen ? onScreenPosition_ : eng::Vec2{start.x + offScreenPositionX_, start.y};
    float duration = 0.5f;
    eng::AnimationCurve curve = eng::AnimationCurve::linear(0, 0, 1, 1);
    if (recipe_) {
        duration = recipe_->Context().stage.turnChangeTweenDuration;
        curve = recipe_->Context().stage.turnChangeTweenCurve;
    }
    float journey = 0;
    // With a duration of 0.5 and frames of 0.2 the journey reads 0.2, 0.4 and 0.6; the last is
    // clamped to a progress of 1 and the loop ends without waiting for another frame. A duration
    // of zero skips the loop.
    while (journey < duration) {
        journey += world().time().deltaTime;
        const float p = curve.evaluate(std::clamp(journey / duration, 0.0f, 1.0f));
        rectTransform()->setAnchoredPosition(start + (target - start) * p);
        if (journey < duration) co_await eng::nextFrame();
    }
    // Puts the button exactly on the target even if the curve does not end at 1.
    rectTransform()->setAnchoredPosition(target);
    co_await eng::endOfFrame();
}

}  // namespace app
