// The hub's motion: the shake of a sign that cannot be paid, the idle
// sign's fades as the kingdom changes, the padlock's in, loop and out
// animations, and the effects: the sauce burst of a paid match, the
// seasoning burst of a paid idle run and one looping effect per idle state.
#include <algorithm>
#include <utility>

#include "app/ui/OptionalParts.h"
#include "app/ui/hub/ScreenMainHUB.h"
#include "engine/d2/particle_system.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/world.h"

namespace app {

// Runs the hub's timed visuals; which of them is due is decided elsewhere in the class.
// Screenshake starts a shake and shakeStep advances it, with one target at a time sharing shake_.
// Sign fades run as a single routine held in signFade_, so a new fade replaces the one before. The
// padlock needs the play button set before hidePadlock is called, because its closing callback
// reads that button. Opening the avatar screen notes whether an idle effect was running, for use
// when it closes.
void ScreenMainHUB::Screenshake(eng::Transform* target, float duration, float magnitude,
                                float dampingSpeed) {
    if (!target) return;
    // Another object shaking stops where it stood.
    if (shakeTarget_ && shakeTarget_ != target && shake_.active())
        if (auto home = shake_.step(0, {})) shakeTarget_->setLocalPosition(*home);
    if (shakeTarget_ != target) shake_ = HubShake{};
    shakeTarget_ = target;
    shake_.start(target->localPosition(), duration, magnitude, dampingSpeed);
}

// The position from the last step is still applied before the target is let go, so the object ends
// where the shake puts it and later calls do nothing.
void ScreenMainHUB::shakeStep(float dt) {
    if (!shakeTarget_) return;
    const std::optional<eng::Vec3> at = shake_.step(dt, eng::Random::insideUnitSphere());
    if (at) shakeTarget_->setLocalPosition(*at);
    if (!shake_.active()) shakeTarget_ = nullptr;
}

// The fade starts from the present alpha, so one that cuts into another does not jump. From 1 to 0
// over 0.4 seconds, 0.1 seconds in, t is 0.25 and the alpha 0.75. A null target or a duration of
// zero skips the loop, and with it the division, but done still runs.
eng::Routine ScreenMainHUB::TweenAlphaCanvasGroup(eng::GameObject* target, float end,
                                                  float duration, std::function<void()> done) {
    eng::CanvasGroup* group = target ? target->getComponent<eng::CanvasGroup>() : nullptr;
    if (target && !group) group = target->addComponent<eng::CanvasGroup>();
    const float startAlpha = group ? group->alpha() : end;
    float elapsed = 0;
    while (group && elapsed < duration) {
        elapsed += world().time().deltaTime;
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        group->setAlpha(startAlpha + (end - startAlpha) * t);
        co_await eng::nextFrame();
    }
    if (group) group->setAlpha(end);
    if (done) done();
}

// Stopping the running fade also drops its done step: a sign shown again halfway through
// hideIdleSign is not switched off afterwards.
void ScreenMainHUB::fadeIdleSign(float end, float duration, std::function<void()> done) {
    if (signFade_.running()) stopRoutine(signFade_);
    signFade_ = startRoutine(TweenAlphaCanvasGroup(idleGameSign, end, duration, std::move(done)));
}

// A visible sign is updated at alpha 0, between its fade out and its fade in, so the change of
// content is not seen. A hidden one is updated first and fades in at half speed, so both ways take
// 2 * kSignFadeSeconds.
void ScreenMainHUB::showIdleSign() {
    if (idleGameSign && idleGameSign->activeSelf()) {
        fadeIdleSign(0, kSignFadeSeconds, [this] {
            CheckIdleGameTimer();
            fadeIdleSign(1, kSignFadeSeconds, nullptr);
        });
        return;
    }
    CheckIdleGameTimer();
    if (!idleGameSign) return;
    idleGameSign->setActive(true);
    fadeIdleSign(1, 2 * kSignFadeSeconds, nullptr);
}

void ScreenMainHUB::hideIdleSign() {
    if (!idleGameSign || !idleGameSign->activeSelf()) return;
    fadeIdleSign(0, kSignFadeSeconds, [this] { setActive(idleGameSign, false); });
}

void ScreenMainHUB::showPadlock() {
    if (!lockAnimation) return;
    lockAnimation->gameObject().setActive(true);
    if (!lockAnimation->valid()) return;
    eng::AnimationState& state = lockAnimation->state();
    // Clearing the track drops an out animation still playing; the loop is then queued behind the
    // single run of the in animation.
    state.clearTrack(0);
    state.setAnimation(0, kLockIn, false);
    state.addAnimation(0, kLockLoop, true, 0);
}

// The out animation needs every part of the padlock in view. Otherwise, as when paging between two
// unlocked kingdoms, the parts are switched off at once.
void ScreenMainHUB::hidePadlock() {
    const bool showing = lockAnimation && lockAnimation->gameObject().activeSelf() &&
                         lockAnimation->valid() && lockedImage && lockedImage->activeSelf();
    if (!showing) {
        setActive(lockedImage, false);
        setActive(lockedOverlay, false);
        if (lockAnimation) lockAnimation->gameObject().setActive(false);
        return;
    }
    eng::AnimationState& state = lockAnimation->state();
    state.clearTrack(0);
    if (eng::TrackEntry* out = state.setAnimation(0, kLockOut, false)) {
        // Paging to a locked kingdom meanwhile turns the play button off, and the padlock then
        // belongs to that kingdom and must stay.
        subscribe(out->onComplete, [this](eng::TrackEntry&) {
            // Still unlocked when the padlock has flown off?
            if (playButton && !playButton->activeSelf()) return;
            setActive(lockedImage, false);
            setActive(lockedOverlay, false);
            if (lockAnimation) lockAnimation->gameObject().setActive(false);
        });
    }
}

void ScreenMainHUB::PlayIdleMinigameParticleSystem(IDLE_GAME_STATE state) {
    cachedIdleGameState_ = state;
    stopIdleParticles();
    // A negative state becomes a huge index here, so the one bounds test rejects it too.
    const auto index = static_cast<std::size_t>(state);
    if (index < idleGameParticleSystems.size() && idleGameParticleSystems[index])
        idleGameParticleSystems[index]->play();
}

void ScreenMainHUB::stopIdleParticles() {
    for (eng::ParticleSystem* effect : idleGameParticleSystems)
        if (effect) effect->stop(true);
}

// The play button lights up for a moment, pointing the way to seasonings.
eng::Routine ScreenMainHUB::flashPlayButton() {
    eng::Image* image = playButton ? playButton->getComponent<eng::Image>() : nullptr;
    if (!image) co_return;
    // A second flash during the first would otherwise remember the highlight as the button's own
    // colour and leave it lit for good.
    if (!flashing_) playButtonColor_ = image->color();
    flashing_ = true;
    image->setColor(kPlayHighlight);
    co_await eng::waitSeconds(kPlayHighlightSeconds);
    image->setColor(playButtonColor_);
    flashing_ = false;
}

void ScreenMainHUB::burst(eng::ParticleSystem* effect, int particles) {
    if (!effect) return;
    effect->stop(true);
    effect->emit(particles);
}

void ScreenMainHUB::OnEnableAvatarCustomizeBG(bool open) {
    eng::GameObject* decorations[] = {worldText ? &worldText->gameObject() : nullptr,
                                      rudevezozButtonObj, idleGameSign};
    if (!open) {
        for (eng::GameObject* object : decorations)
            setActive(object, true);
        if (idleGamePSActiveOnAvatarScreenOpen_) {
            idleGamePSActiveOnAvatarScreenOpen_ = false;
            PlayIdleMinigameParticleSystem(cachedIdleGameState_);
        }
        refreshHubArrows();
        CheckWorldUnlocked();
        return;
    }
    for (eng::GameObject* object : decorations)
        setActive(object, false);
    // These depend on the current kingdom, so closing does not simply switch them on:
    // refreshHubArrows and CheckWorldUnlocked decide.
    for (eng::GameObject* object :
         {kingdomPrevButton, kingdomNextButton, lockedOverlay, equipTruckButton})
        setActive(object, false);
    for (eng::ParticleSystem* spend : {sauceSpendParticleSystem, idleGameSpendParticleSystem})
        if (spend && spend->isEmitting()) spend->stop(true);
    for (eng::ParticleSystem* effect : idleGameParticleSystems)
        if (effect && effect->isEmitting()) {
            effect->stop(true);
            idleGamePSActiveOnAvatarScreenOpen_ = true;
        }
}

}  // namespace app
