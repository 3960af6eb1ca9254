/*
 * Hosts a tutorial's steps on screen: it turns taps into TapNext, runs the wait before a step and
 * reports its own removal. awake finds the parts, and DelayedStart then begins the steps one after
 * another on the same host. OnRemoved is the way back to the tutorial; it is set when the first
 * step starts and cleared when the last one ends, so onDestroy calls it just for an early removal.
 */
#include "app/singleplayer/SinglePlayerTutorialScreen.h"

#include <nlohmann/json.hpp>

#include "app/common/I18n.h"
#include "app/singleplayer/TutorialStep.h"
#include "app/ui/TemplateRefs.h"
#include "app/ui/hub/HubLanguageImages.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"

namespace app {

namespace {
constexpr const char* kLogo = "logo_lunchbreak.png";
}

SinglePlayerTutorialScreen::~SinglePlayerTutorialScreen() {
    if (instance_ == this) instance_ = nullptr;
}

void SinglePlayerTutorialScreen::awake() {
    T = &transform();
    // The first host keeps the slot; a second one living beside it neither takes it over nor
    // clears it.
    if (!instance_) instance_ = this;
    if (!canvas) canvas = gameObject().getComponent<eng::Canvas>();
    if (eng::Transform* tap = T->find("AnyTap"))
        if (auto* button = tap->gameObject().getComponent<eng::Button>())
            subscribe(button->onClick, [this] { DispatchTapNext(); });
}

void SinglePlayerTutorialScreen::start() {
    if (singlePlayerButtonLogo)
        if (eng::AssetStore* store = world().service<eng::AssetStore>())
            if (auto logo =
                    HubLanguageImages::GetSpriteFromImageLanguageAssetBundle(*store, kLogo)) {
                singlePlayerButtonLogo->setSprite(*logo);
                singlePlayerButtonLogo->transform().setLocalScale({0.5f, 0.5f, 1});
            }
    if (singlePlayerButtonText)
        singlePlayerButtonText->setText(I18n::GetString("hub_play_single_player"));
}

void SinglePlayerTutorialScreen::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
    // Cleared before the callback, so steps looking up children during their clean-up get null
    // instead of searching a host that is being torn down.
    T = nullptr;
    // Moved out first, so the callback runs at most once and may change OnRemoved itself.
    if (std::function<void()> removed = std::move(OnRemoved)) {
        OnRemoved = nullptr;
        removed();
    }
}

void SinglePlayerTutorialScreen::DelayedStart(TutorialStep& step, TutorialStep* previous) {
    startRoutine(delayedStart(&step, previous));
}

eng::Routine SinglePlayerTutorialScreen::delayedStart(TutorialStep* step, TutorialStep* previous) {
    if (step->beginDelay > 0) co_await eng::waitSeconds(step->beginDelay);
    // The previous step stays up through the delay and is finished right before the new one
    // begins, so its clean-up cannot undo the new step's pointer, locks or highlights.
    if (previous) previous->Finish();
    step->Begin();
}

void SinglePlayerTutorialScreen::registerType() {
    eng::ComponentRegistry::add<SinglePlayerTutorialScreen>(
        "SinglePlayerTutorialScreen",
        [](SinglePlayerTutorialScreen& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "singlePlayerButtonLogo", s.singlePlayerButtonLogo);
            bindRef(ctx, f, "singlePlayerButtonText", s.singlePlayerButtonText);
        });
}

}  // namespace app
