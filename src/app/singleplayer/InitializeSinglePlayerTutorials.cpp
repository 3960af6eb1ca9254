/*
 * Loads the tutorials on waking, then waits for a flow event before initialising them. The
 * Tutorials list owns them all, and the set-up, reset and map calls simply run through it in load
 * order. A flag makes set-up happen once, however often a flow arrives.
 */
#include "app/singleplayer/InitializeSinglePlayerTutorials.h"

#include "app/common/ConstantsEvent.h"
#include "app/ui/settings/ScreenSettings.h"
#include "engine/assets/asset_package.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/log.h"
#include "engine/world.h"

namespace app {

namespace {
constexpr const char* kHostTemplate = "SinglePlayerTutorialScreen";
constexpr const char* kStepsFolder = "steps";
}  // namespace

void InitializeSinglePlayerTutorials::awake() {
    world().setService(this);
    // A list that is already filled is kept, so tutorials put there beforehand are not mixed with
    // the package's.
    if (Tutorials.empty())
        if (eng::AssetStore* store = world().service<eng::AssetStore>()) LoadTutorials(*store);
}

void InitializeSinglePlayerTutorials::start() {
    setUpFlow_ = ConstantsEvent::eventFlow.subscribe(
        [this](FLOW flow, GameStateEnum state) { SetUp(flow, state); });
    subscribe(ScreenSettings::DeleteAccount, [this] { Reset(); });
}

void InitializeSinglePlayerTutorials::onDestroy() {
    // Clears the service only while it is still this instance, so a successor that has already
    // registered stays in place.
    if (world().service<InitializeSinglePlayerTutorials>() == this)
        world().setService<InitializeSinglePlayerTutorials>(nullptr);
}

void InitializeSinglePlayerTutorials::LoadTutorials(eng::AssetStore& store) {
    const std::shared_ptr<eng::AssetPackage> package = store.openPackage(kPackage);
    if (!package) return;
    const std::shared_ptr<const eng::Template> host = package->loadTemplate(kHostTemplate);
    if (!host)
        eng::Log::error(std::string("[SinglePlayerTutorial] The tutorials package has no ") +
                        kHostTemplate + " template: no tutorial can show");
    // All tutorials share the one host template. A text that FromJson turns down is left out and
    // the others still load.
    for (const eng::TextAsset& asset : package->loadAllTexts(kStepsFolder)) {
        if (auto tutorial = SinglePlayerTutorial::FromJson(asset.name, asset.text)) {
            tutorial->ScreenPrefab = host;
            Tutorials.push_back(std::move(tutorial));
        }
    }
    eng::Log::info("[SinglePlayerTutorial] " + std::to_string(Tutorials.size()) +
                   " tutorials loaded");
}

// Which flow or state arrives does not matter; the first one counts.
void InitializeSinglePlayerTutorials::SetUp(FLOW, GameStateEnum) {
    if (setUp_) return;
    // Set before the loop, so a flow raised while a tutorial initialises returns at once instead
    // of starting set-up again.
    setUp_ = true;
    for (const auto& tutorial : Tutorials)
        tutorial->Initialize(world());
    // Left until last because this call normally runs from that very subscription.
    setUpFlow_.reset();
}

// Leaves setUp_ as it is, so the tutorials are reset without being initialised a second time.
void InitializeSinglePlayerTutorials::Reset() {
    for (const auto& tutorial : Tutorials)
        tutorial->Reset();
}

void InitializeSinglePlayerTutorials::OnCampaignMapShown() {
    for (const auto& tutorial : Tutorials)
        for (TutorialStep& step : tutorial->steps)
            step.OnCampaignMapShown();
}

// The pointer stays owned by Tutorials, so callers must not delete it; an unknown name gives null.
SinglePlayerTutorial* InitializeSinglePlayerTutorials::Find(const std::string& name) const {
    for (const auto& tutorial : Tutorials)
        if (tutorial->name == name) return tutorial.get();
    return nullptr;
}

void InitializeSinglePlayerTutorials::registerType() {
    eng::ComponentRegistry::add<InitializeSinglePlayerTutorials>("InitializeSinglePlayerTutorials");
}

}  // namespace app
