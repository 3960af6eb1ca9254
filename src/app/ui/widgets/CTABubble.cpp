/*
 * Drives a bubble through four states: hidden, coming in, idle and going out. SetState starts the
 * animation of the new state, and the skeleton's completion event moves the bubble on, from in to
 * idle and from out back to hidden, so callers need only ask for the way in or out. The label is
 * switched on with the idle state and off as the bubble leaves. The skeleton component is set up
 * before awake() runs, because awake() subscribes to its events.
 */
#include "app/ui/widgets/CTABubble.h"

#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/ui/TemplateRefs.h"
#include "engine/assets/asset_package.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/label.h"
#include "engine/world.h"

namespace app {

namespace {

// Null, after an error in the log, when the world has no asset store or the store has no text for
// the path; the skeleton component then gets no data.
std::shared_ptr<const eng::SkeletonData> ctaBubbleSkeleton(eng::World& world,
                                                           const std::string& path) {
    eng::AssetStore* store = world.service<eng::AssetStore>();
    std::optional<std::string> text =
        store ? store->resources().loadSkeletonText(path) : std::nullopt;
    if (!text) {
        eng::Log::error("[CTABubble] No bubble skeleton \"" + path + "\"");
        return nullptr;
    }
    return eng::SkeletonData::fromJson(*text, path).data;
}

}  // namespace

void CTABubble::awake() {
    eng::SkeletonAnimation* anim = getComponent<eng::SkeletonAnimation>();
    skeletonAnim_ = anim;
    if (!anim || !anim->valid()) {
        eng::Log::warning("[CTABubble] '" + gameObject().name() + "' has no skeleton to animate");
        return;
    }
    subscribe(anim->state().onComplete,
              [this](eng::TrackEntry& entry) { onAnimationComplete(entry); });
}

void CTABubble::start() {
    SetState(CTABubbleState::Hidden);
    // Needed besides the state change, since the hidden state does not touch the label.
    showText(false);
    if (eng::SkeletonAnimation* anim = skeletonAnim_.get(); anim && anim->valid()) {
        anim->skeleton().setSkin(kSkinPizza);
        // Reset after the skin is chosen, so the slots take their setup pose with the new skin in
        // place.
        anim->skeleton().setSlotsToSetupPose();
    }
}

void CTABubble::SetState(CTABubbleState pState) {
    // Asking for the current state again does not restart its animation.
    if (pState == state_) return;
    state_ = pState;
    eng::SkeletonAnimation* anim = skeletonAnim_.get();
    const bool animated = anim && anim->valid();
    switch (pState) {
        case CTABubbleState::Hidden:
            if (animated) {
                // The track is cleared first, so the old animation does not pose the skeleton
                // again after the reset.
                anim->state().clearTrack(kTrack);
                anim->skeleton().setToSetupPose();
            }
            break;
        case CTABubbleState::In:
            if (animated) anim->state().setAnimation(kTrack, kAnimIn, false);
            break;
        case CTABubbleState::Idle:
            if (animated) anim->state().setAnimation(kTrack, kAnimIdle, true);
            showText(true);
            break;
        case CTABubbleState::Out:
            showText(false);
            if (animated) anim->state().setAnimation(kTrack, kAnimOut, false);
            break;
    }
}

void CTABubble::AnimateIn(float pDelay) {
    if (pDelay > 0)
        startRoutine(AnimateInDelay(pDelay));
    else
        SetState(CTABubbleState::In);
}

eng::Routine CTABubble::AnimateInDelay(float pDelay) {
    float counter = 0;
    // Counts game time, the current frame included: a delay of 0.1 s at 0.05 s a frame waits two
    // frames.
    while (counter < pDelay) {
        counter += world().time().deltaTime;
        co_await eng::nextFrame();
    }
    SetState(CTABubbleState::In);
}

void CTABubble::SetText(const std::string& pText) {
    if (displayText) displayText->setText(pText);
}

void CTABubble::onAnimationComplete(eng::TrackEntry& entry) {
    // Other tracks and empty entries say nothing about the bubble's state, so their completions
    // are ignored.
    if (entry.trackIndex() != kTrack || entry.isEmptyAnimation() || entry.animationName().empty())
        return;
    if (entry.animationName() == kAnimIn)
        SetState(CTABubbleState::Idle);
    else if (entry.animationName() == kAnimOut)
        SetState(CTABubbleState::Hidden);
}

void CTABubble::showText(bool shown) {
    if (displayText) displayText->setEnabled(shown);
}

void CTABubble::registerType() {
    eng::ComponentRegistry::add<CTABubble>("CTABubble", [](CTABubble& b, const nlohmann::json& f,
                                                           eng::TemplateContext& ctx) {
        bindRef(ctx, f, "displayText", b.displayText);
        const std::string path = eng::jsonString(f, "skeletonData", std::string(kDefaultSkeleton));
        std::shared_ptr<const eng::SkeletonData> data = ctaBubbleSkeleton(ctx.world(), path);
        eng::GameObject* go = &b.gameObject();
        // Before the awakes, so the bubble finds its skeleton built.
        ctx.afterBuild([go, data] {
            eng::SkeletonAnimation* anim = go->getComponent<eng::SkeletonAnimation>();
            // A skeleton component that the template already gave the object is reused; the lambda
            // keeps the data alive until then.
            if (!anim) anim = go->addComponent<eng::SkeletonAnimation>();
            if (data) anim->setSkeletonData(data);
        });
    });
}

}  // namespace app
