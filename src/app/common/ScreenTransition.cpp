/*
 * Walks one cover through its life and keeps the world's TransitionQueue in step with it. awake
 * claims a requested transition, start plays the in-animation, and its completion reaches
 * covered(), which runs the waiting chain. Close plays the out-animation, and its completion
 * reaches lifted(), which ends the transition and only then closes the screen. The queue's phase
 * and owner are the shared state: the methods test both before changing the phase, so a cover that
 * carries no transition plays without touching it.
 */
#include "app/common/ScreenTransition.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "app/common/I18n.h"
#include "app/common/ScreenAssets.h"
#include "engine/assets/asset_path.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template_fields.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/input/InputHold.h"
#include "pw/input/InputManager.h"
#include "pw/random/Random.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

namespace {

// In, idle and out share one track, so idle can be queued behind in, and clearing the track drops
// both.
constexpr int kTrack = 0;

// The cover's animations live in the screen's own package.
std::shared_ptr<const eng::SkeletonData> coverData(eng::World& world, const std::string& screenId,
                                                   const std::string& name) {
    // The id is lower-cased, so "Cover" looks in the package folder "cover". A missing store,
    // package or text falls through to the one error below.
    const std::string folder = ScreenAssets::kPackageFolder + eng::toLowerAscii(screenId);
    eng::AssetStore* store = world.service<eng::AssetStore>();
    std::shared_ptr<eng::AssetPackage> package = store ? store->loadedPackage(folder) : nullptr;
    std::optional<std::string> text = package ? package->loadSkeletonText(name) : std::nullopt;
    if (!text) {
        eng::Log::error("[ScreenTransition] No cover skeleton \"" + name + "\" in " + folder);
        return nullptr;
    }
    return eng::SkeletonData::fromJson(*text, name).data;
}

}  // namespace

void ScreenTransition::registerType() {
    // A second registration returns here, so this can be called more than once.
    if (pw::ScreenTypes::contains(kTypeName)) return;
    pw::ScreenTypes::add<ScreenTransition>(
        kTypeName, [](ScreenTransition& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            // A field the template leaves out keeps its null pointer, which the code tests before
            // each use.
            if (f.contains("skeleton")) ctx.bind(eng::jsonString(f, "skeleton"), s.skeleton);
            if (f.contains("tipBackingImage"))
                ctx.bind(eng::jsonString(f, "tipBackingImage"), s.tipBackingImage);
            if (f.contains("loader")) ctx.bind(eng::jsonString(f, "loader"), s.loader);
            if (f.contains("tipText")) ctx.bind(eng::jsonString(f, "tipText"), s.tipText);
            const std::string dataName = eng::jsonString(f, "skeletonData");
            if (dataName.empty()) return;
            std::shared_ptr<const eng::SkeletonData> data = coverData(ctx.world(), s.id, dataName);
            // After the binds above, so the skeleton is known.
            ctx.afterBuild([&s, data] {
                if (s.skeleton && data) s.skeleton->setSkeletonData(data);
            });
        });
}

// Set 2 with the phase "in" gives "transition_2_in".
std::string ScreenTransition::animationName(int type, std::string_view phase) {
    return "transition_" + std::to_string(type) + "_" + std::string(phase);
}

// Draws from the list and not from a number range because the ids have gaps: after 9 comes 12.
// Drawing "12" gives "loading_tip_12".
std::string ScreenTransition::drawTipId() {
    return std::string(LOAD_TIP_PREFIX) +
           std::string(pw::Random::randomObject(pw::Random::kDefaultSession, LOAD_TIP_STRINGS));
}

int ScreenTransition::coverType() const {
    const TransitionQueue* queue = queue_.get();
    return queue ? queue->type_ : 1;
}

bool ScreenTransition::carries() const {
    const TransitionQueue* queue = queue_.get();
    return queue && queue->owner_.get() == this;
}

void ScreenTransition::awake() {
    // No base creation step: the hub's swipe switch is not this screen's.
    queue_ = world().service<TransitionQueue>();
    TransitionQueue* queue = queue_.get();
    if (!queue) return;
    queue->live_ = this;
    // Only a request without an owner is claimed, so a second cover cannot take over a transition
    // that is already carried.
    if (queue->phase_ == TransitionQueue::Phase::Requested && !queue->owner_) {
        queue->phase_ = TransitionQueue::Phase::Covering;
        queue->owner_ = this;
    }
}

void ScreenTransition::start() {
    pw::Screen::start();
    // Counted, so a popup holding input under the cover keeps it off.
    inputHold_.take();
    // Closed before its first frame: the out-animation is already on.
    if (closing_) return;
    // The animation's callback may fire after this screen is gone, so it holds a Ref and tests it
    // first.
    eng::Ref<ScreenTransition> self(this);
    const bool played = play("in", [self] {
        if (self) self->covered();
    });
    // play may already have run covered() and with it outside callbacks, which can close or
    // destroy this screen; self is tested before any member is read.
    if (played && self && !closing_)
        skeleton->state().addAnimation(kTrack, animationName(coverType(), "idle"), true, 0);
}

bool ScreenTransition::play(std::string_view phase, std::function<void()> done) {
    const std::string name = animationName(coverType(), phase);
    const bool known =
        skeleton && skeleton->valid() && skeleton->data() && skeleton->data()->findAnimation(name);
    if (!known) {
        eng::Log::warning("[ScreenTransition] The cover has no animation " + name +
                          "; it counts as played");
        // Runs inside this call, so callers must expect the next phase to have happened by the
        // time play returns.
        done();
        return false;
    }
    eng::TrackEntry* entry = skeleton->state().setAnimation(kTrack, name, false);
    entry->onComplete.add([done = std::move(done)](eng::TrackEntry&) { done(); });
    return true;
}

// The phase test makes this run once per transition: when Close has forced it early, a later call
// finds another phase and returns.
void ScreenTransition::covered() {
    TransitionQueue* queue = queue_.get();
    if (!carries() || queue->phase_ != TransitionQueue::Phase::Covering) return;
    // Set before the callbacks run, so a Close made from one of them does not come back in here.
    queue->phase_ = TransitionQueue::Phase::Covered;
    queue->runIn();
    if (queue->showTip_ && !closing_) ShowPvpLoadingTip();
}

void ScreenTransition::Close() {
    if (closing_) return;
    // Lifted before it covered: the chain waiting for the cover runs first.
    if (carries() && queue_->phase_ == TransitionQueue::Phase::Covering) covered();
    closing_ = true;
    RemovePvpLoadingTip();
    if (skeleton && skeleton->valid()) skeleton->state().clearTrack(kTrack);
    // An idle queue has no transition to end, so its phase is left alone.
    if (carries() && queue_->phase_ != TransitionQueue::Phase::Idle)
        queue_->phase_ = TransitionQueue::Phase::Uncovering;
    eng::Ref<ScreenTransition> self(this);
    play("out", [self] {
        if (self) self->lifted();
    });
}

void ScreenTransition::lifted() {
    if (carries() && queue_->phase_ == TransitionQueue::Phase::Uncovering) {
        TransitionQueue* queue = queue_.get();
        // Ownership goes before finishOut, so onDestroy later finds no owner and does not report a
        // transition cut short.
        queue->owner_.reset();
        queue->finishOut();
    }
    pw::Screen::Close();
}

void ScreenTransition::ShowPvpLoadingTip() {
    if (tipText) tipText->setText(I18n::GetString(drawTipId()));
    if (tipBackingImage) tipBackingImage->setActive(true);
    if (loader) loader->setActive(true);
}

void ScreenTransition::RemovePvpLoadingTip() {
    TransitionQueue* queue = queue_.get();
    // The tip parts are hidden only when a tip was asked for; the request itself is cleared either
    // way.
    if (queue && queue->showTip_) {
        if (tipBackingImage) tipBackingImage->setActive(false);
        if (loader) loader->setActive(false);
        if (tipText) tipText->setText("");
    }
    if (queue) queue->showTip_ = false;
}

void ScreenTransition::onDestroy() {
    // No base destruction step either; input comes back whatever it was,
    // unless another holder (a popup shown under the cover) keeps it off.
    inputHold_.release();
    // Tested after the release, otherwise this cover's own hold would be counted and input would
    // stay off.
    if (pw::InputHold::Holds() == 0) pw::InputManager::enabled = true;
    TransitionQueue* queue = queue_.get();
    if (!queue) return;
    // A newer cover may have put itself here, so only this cover's own entry is cleared.
    if (queue->live_.get() == this) queue->live_.reset();
    if (queue->owner_.get() != this) return;
    queue->owner_.reset();
    if (queue->phase_ == TransitionQueue::Phase::Idle) return;
    eng::Log::warning(
        "[ScreenTransition] The cover went away before it lifted; the transition ends without "
        "its callbacks");
    // The queue is reset to idle, with the old callbacks dropped, before waiting requests start,
    // so they cannot inherit anything from this transition.
    queue->phase_ = TransitionQueue::Phase::Idle;
    queue->showTip_ = false;
    queue->onIn_ = nullptr;
    queue->onOut_ = nullptr;
    queue->startWaiting();
}

}  // namespace app
