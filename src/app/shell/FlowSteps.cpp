#include "app/shell/FlowSteps.h"

#include <utility>

#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/shell/Main.h"
#include "app/shell/SceneLoader.h"
#include "app/common/SwipeController.h"
#include "app/common/TransitionQueue.h"
#include "app/data/Database.h"
#include "app/singleplayer/SinglePlayerTutorialScreen.h"
#include "app/states/GameStateGameplay.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "pw/screens/ScreenManager.h"

namespace app::flows {

namespace {

using pw::Screens::ScreenManager;

eng::Transform* uiRoot() {
    ScreenAssets* registry = ScreenAssets::Instance();
    return registry ? registry->UserInterfaceTransform() : nullptr;
}

SceneLoader* loader(std::string_view scene) {
    if (!Main::SceneLoader)
        eng::Log::error("[FlowTable] No scene loader: scene \"" + std::string(scene) +
                        "\" is left as it is");
    return Main::SceneLoader;
}

}  // namespace

pw::ScreenTemplatePtr screen(ScreenKey key) {
    ScreenAssets* registry = ScreenAssets::Instance();
    if (!registry) {
        eng::Log::error("[FlowTable] No screen registry: " +
                        ScreenAssets::defaultDescriptor(key).ScreenID() + " cannot be reached");
        return nullptr;
    }
    return registry->GetScreen(key);
}

void open(ScreenKey key, GameStateEnum state) {
    ScreenManager::OpenScreen(screen(key), uiRoot(), ScreenStateOf(state));
}

void close(ScreenKey key) {
    // A screen whose template was never loaded cannot be open: closing it
    // must not load (or look for) its package.
    ScreenAssets* registry = ScreenAssets::Instance();
    ScreenManager::CloseScreen(registry ? registry->LoadedScreen(key) : screen(key));
}

void change(ScreenKey key, GameStateEnum state) {
    ScreenManager::ChangeScreenTo(screen(key), uiRoot(), ScreenStateOf(state));
}

bool isOpen(ScreenKey key) {
    // As for close: a screen whose template was never loaded is not open,
    // and asking must not go looking for its package.
    ScreenAssets* registry = ScreenAssets::Instance();
    return ScreenManager::IsScreenOpen(registry ? registry->LoadedScreen(key) : screen(key));
}

void closeAll() {
    ScreenManager::CloseAllScreens();
}

void openWithBar(ScreenKey key, GameStateEnum state) {
    open(key, state);
    open(ScreenKey::InventoryDisplayScreen, state);
}

void closeInCampaign(ScreenKey key) {
    close(key);
    if (Main::isSinglePlayerFlow || isOpen(ScreenKey::SinglePlayer))
        close(ScreenKey::InventoryDisplayScreen);
}

void openAndEndTransition(ScreenKey key, GameStateEnum state) {
    open(key, state);
    if (isOpen(ScreenKey::Transition)) raise(FLOW::TRANSITION_CLOSE);
}

void raise(FLOW flow) {
    ConstantsEvent::dispatchFlow(flow);
}

PromisePtr load(std::string_view scene) {
    SceneLoader* l = loader(scene);
    return l ? l->LoadSceneAsync(std::string(scene)) : nullptr;
}

PromisePtr unload(std::string_view scene) {
    SceneLoader* l = loader(scene);
    return l ? l->UnloadSceneAsync(std::string(scene)) : nullptr;
}

void then(const PromisePtr& promise, std::function<void()> next) {
    if (promise) promise->Then(std::move(next));
}

bool isLoaded(std::string_view scene) {
    return Main::SceneLoader && Main::SceneLoader->IsLoaded(std::string(scene));
}

void openTransition(Main& main, int type, std::function<void()> onIn,
                    std::function<void()> onOut, bool showPvpLoadingTip) {
    if (TransitionQueue* queue = main.world().service<TransitionQueue>()) {
        queue->OpenTransition(type, std::move(onIn), std::move(onOut), showPvpLoadingTip);
        return;
    }
    eng::Log::error("[Flow] No transition queue: the steps behind the cover run at once");
    if (onIn) onIn();
    if (onOut) onOut();
}

void applySwipeSensitivity(Main& main) {
    const RemoteSettingsData* settings = Database::RemoteSettingsData();
    if (settings && main.swipeController)
        main.swipeController->sensitivity = settings->SwipeSensitivity();
}

void dropTutorialScreen() {
    if (SinglePlayerTutorialScreen* tutorial = SinglePlayerTutorialScreen::Instance())
        tutorial->world().destroy(&tutorial->gameObject());
}

void stopGameplayRoutines() {
    if (GameStateGameplay* gameplay = GameStateGameplay::Instance()) gameplay->stopAllRoutines();
}

int playerKingdom() {
    const Save::PlayerData* player = Database::PlayerData();
    return player ? player->KingdomID() : 0;
}

int playerCity() {
    const Save::PlayerData* player = Database::PlayerData();
    return player ? player->LunchBreakCityID() : 0;
}

std::string kingdomName() {
    const auto* kingdom = Database::Kingdoms().get(playerKingdom());
    return kingdom ? kingdom->UntranslatedName() : std::string();
}

}  // namespace app::flows
