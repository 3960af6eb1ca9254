#include "app/common/ScreenTransition.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "app/common/ConstantsEvent.h"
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
#include "pw/input/InputManager.h"
#include "pw/random/Random.h"
#include "pw/screens/ScreenTemplate.h"
#include "pw/sound/SoundManager.h"
#include "pw/sound/SoundManifest.h"

namespace app {

namespace {

constexpr int kTrack = 0;

// The cover's animations live in the screen's own package.
std::shared_ptr<const eng::SkeletonData> coverData(eng::World& world, const std::string& screenId,
                                                   const std::string& name) {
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
    if (pw::ScreenTypes::contains(kTypeName)) return;
    pw::ScreenTypes::add<ScreenTransition>(
        kTypeName, [](ScreenTransition& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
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

std::string ScreenTransition::animationName(int type, std::string_view phase) {
    return "transition_" + std::to_string(type) + "_" + std::string(phase);
}

std::string ScreenTransition::drawTipId() {
    return std::string(LOAD_TIP_PREFIX) +
           std::string(pw::Random::randomObject(pw::Random::kDefaultSession, LOAD_TIP_STRINGS));
}

void ScreenTransition::OpenTransition(int type, Callback onIn, Callback onOut,
                                      bool showPvpLoadingTip) {
    Request request{type, std::move(onIn), std::move(onOut), showPvpLoadingTip};
    // Dropping it would lose the chain behind it (the results never showing).
    if (isTransitioning() || !waiting_.empty()) {
        waiting_.push_back(std::move(request));
        return;
    }
    start(std::move(request));
}

void ScreenTransition::startWaiting() {
    if (isTransitioning() || waiting_.empty()) return;
    Request next = std::move(waiting_.front());
    waiting_.pop_front();
    start(std::move(next));
}

void ScreenTransition::start(Request request) {
    phase_ = Phase::Requested;
    type_ = request.type;
    onIn_ = std::move(request.onIn);
    onOut_ = std::move(request.onOut);
    showTip_ = request.showTip;
    screenless_ = false;
    ConstantsEvent::dispatchFlow(FLOW::TRANSITION_OPEN);
    pw::SoundManifest* manifest = pw::SoundManifest::Instance();
    if (manifest && manifest->sfxTransition)
        pw::SoundManager::sfxController().Play(manifest->sfxTransition, nullptr, 1, 1);
}

void ScreenTransition::runIn() {
    // Moved out first: the callback may ask for things that set it again.
    Callback onIn = std::move(onIn_);
    onIn_ = nullptr;
    if (onIn) onIn();
}

void ScreenTransition::finishOut() {
    phase_ = Phase::Idle;
    showTip_ = false;
    // A request made inside the out callback is accepted and keeps its own;
    // the waiting ones follow it.
    Callback onOut = std::move(onOut_);
    onOut_ = nullptr;
    if (onOut) onOut();
    startWaiting();
}

void ScreenTransition::CoverWithoutScreen() {
    if (phase_ != Phase::Requested || live_) return;
    eng::Log::warning("[ScreenTransition] No transition screen came up; covered at once");
    screenless_ = true;
    phase_ = Phase::Covered;
    runIn();
}

void ScreenTransition::LiftWithoutScreen() {
    if (!screenless_ || phase_ != Phase::Covered) return;
    screenless_ = false;
    finishOut();
}

void ScreenTransition::awake() {
    // No base creation step: the hub's swipe switch is not this screen's.
    live_ = this;
    if (phase_ == Phase::Requested && !owner_) {
        phase_ = Phase::Covering;
        owner_ = this;
    }
}

void ScreenTransition::start() {
    pw::Screen::start();
    pw::InputManager::enabled = false;
    // Closed before its first frame: the out-animation is already on.
    if (closing_) return;
    eng::Ref<ScreenTransition> self(this);
    const bool played = play("in", [self] {
        if (self) self->covered();
    });
    if (played && self && !closing_)
        skeleton->state().addAnimation(kTrack, animationName(type_, "idle"), true, 0);
}

bool ScreenTransition::play(std::string_view phase, std::function<void()> done) {
    const std::string name = animationName(type_, phase);
    const bool known =
        skeleton && skeleton->valid() && skeleton->data() && skeleton->data()->findAnimation(name);
    if (!known) {
        eng::Log::warning("[ScreenTransition] The cover has no animation " + name +
                          "; it counts as played");
        done();
        return false;
    }
    eng::TrackEntry* entry = skeleton->state().setAnimation(kTrack, name, false);
    entry->onComplete.add([done = std::move(done)](eng::TrackEntry&) { done(); });
    return true;
}

void ScreenTransition::covered() {
    if (owner_.get() != this || phase_ != Phase::Covering) return;
    phase_ = Phase::Covered;
    runIn();
    if (showTip_ && !closing_) ShowPvpLoadingTip();
}

void ScreenTransition::Close() {
    if (closing_) return;
    // Lifted before it covered: the chain waiting for the cover runs first.
    if (owner_.get() == this && phase_ == Phase::Covering) covered();
    closing_ = true;
    RemovePvpLoadingTip();
    if (skeleton && skeleton->valid()) skeleton->state().clearTrack(kTrack);
    if (owner_.get() == this && phase_ != Phase::Idle) phase_ = Phase::Uncovering;
    eng::Ref<ScreenTransition> self(this);
    play("out", [self] {
        if (self) self->lifted();
    });
}

void ScreenTransition::lifted() {
    if (owner_.get() == this && phase_ == Phase::Uncovering) {
        owner_.reset();
        finishOut();
    }
    pw::Screen::Close();
}

void ScreenTransition::ShowPvpLoadingTip() {
    if (tipText) tipText->setText(I18n::GetString(drawTipId()));
    if (tipBackingImage) tipBackingImage->setActive(true);
    if (loader) loader->setActive(true);
}

void ScreenTransition::RemovePvpLoadingTip() {
    if (showTip_) {
        if (tipBackingImage) tipBackingImage->setActive(false);
        if (loader) loader->setActive(false);
        if (tipText) tipText->setText("");
    }
    showTip_ = false;
}

void ScreenTransition::onDestroy() {
    // No base destruction step either; input comes back whatever it was.
    pw::InputManager::enabled = true;
    if (live_.get() == this) live_.reset();
    if (owner_.get() != this) return;
    owner_.reset();
    if (phase_ == Phase::Idle) return;
    eng::Log::warning(
        "[ScreenTransition] The cover went away before it lifted; the transition ends without "
        "its callbacks");
    phase_ = Phase::Idle;
    showTip_ = false;
    onIn_ = nullptr;
    onOut_ = nullptr;
    startWaiting();
}

void ScreenTransition::resetForTests() {
    waiting_.clear();
    phase_ = Phase::Idle;
    type_ = 1;
    showTip_ = false;
    screenless_ = false;
    onIn_ = nullptr;
    onOut_ = nullptr;
    live_.reset();
    owner_.reset();
}

}  // namespace app
