/*
 * Puts the vocabulary of the flow chains on top of the application root's static state, the
 * database and the world's services. Scene steps return promises, and then() strings them
 * together, so a chain moves on only when a scene is done. Most lookups tolerate an absent object,
 * which lets a flow run when no match, tutorial or player exists.
 */
#include "app/shell/FlowSteps.h"

#include <utility>

#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/SwipeController.h"
#include "app/common/TransitionQueue.h"
#include "app/data/Database.h"
#include "app/shell/Main.h"
#include "app/shell/SceneLoader.h"
#include "app/singleplayer/SinglePlayerTutorialScreen.h"
#include "app/states/GameStateGameplay.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "pw/screens/ScreenManager.h"

namespace app::flows {

namespace {

using pw::Screens::ScreenManager;

// Names the scene in the error, so a chain that stops can be traced to the step that was refused.
SceneLoader* loader(std::string_view scene) {
    if (!Main::SceneLoader)
        eng::Log::error("[FlowTable] No scene loader: scene \"" + std::string(scene) +
                        "\" is left as it is");
    return Main::SceneLoader;
}

}  // namespace

void openWithBar(ScreenKey key, GameStateEnum state) {
    open(key, state);
    open(ScreenKey::InventoryDisplayScreen, state);
}

void closeInCampaign(ScreenKey key) {
    close(key);
    // The map is tested as well as the flag, since it can be open before any level has started.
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

// A null promise drops the continuation, and with it the rest of the chain nested inside.
void then(const PromisePtr& promise, std::function<void()> next) {
    if (promise) promise->Then(std::move(next));
}

bool isLoaded(std::string_view scene) {
    // A plain question, so a missing loader answers false without the error that load and unload
    // log.
    return Main::SceneLoader && Main::SceneLoader->IsLoaded(std::string(scene));
}

void openTransition(Main& main, int type, std::function<void()> onIn, std::function<void()> onOut,
                    bool showPvpLoadingTip) {
    if (TransitionQueue* queue = main.world().service<TransitionQueue>()) {
        queue->OpenTransition(type, std::move(onIn), std::move(onOut), showPvpLoadingTip);
        return;
    }
    // Both callbacks run before this returns, in the usual order. Either may be null; the callers
    // in the chains pass no onOut.
    eng::Log::error("[Flow] No transition queue: the steps behind the cover run at once");
    if (onIn) onIn();
    if (onOut) onOut();
}

// Without remote settings or a control, the current sensitivity stays.
void applySwipeSensitivity(Main& main) {
    const RemoteSettingsData* settings = Database::RemoteSettingsData();
    if (settings && main.swipeController)
        main.swipeController->sensitivity = settings->SwipeSensitivity();
}

void dropTutorialScreen() {
    // Destroys the whole object through its own world, not just the component.
    if (SinglePlayerTutorialScreen* tutorial = SinglePlayerTutorialScreen::Instance())
        tutorial->world().destroy(&tutorial->gameObject());
}

void stopGameplayRoutines() {
    if (GameStateGameplay* gameplay = GameStateGameplay::Instance()) gameplay->stopAllRoutines();
}

// Answers 0 without a player record, and kingdomName then looks up kingdom 0.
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
