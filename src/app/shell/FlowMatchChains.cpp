// Flows into and out of a match: the online start (behind the cover, with a
// quarter second of game time before play begins), the campaign's level
// starts, the rematch, the rejoin of a running match and the end of a match.
#include <memory>
#include <string>

#include "app/common/ConstantsApp.h"
#include "app/common/ScreenTransition.h"
#include "app/match/MatchContext.h"
#include "app/quests/QuestTracker.h"
#include "app/shell/FlowChains.h"
#include "app/shell/FlowSteps.h"
#include "app/shell/FlowTable.h"
#include "app/shell/Main.h"
#include "app/shell/SceneCatalog.h"
#include "app/shell/SceneLoader.h"
#include "app/singleplayer/ScreenSinglePlayerTransition.h"
#include "app/states/GameStateGameplayKinds.h"
#include "app/states/GameStateResults.h"
#include "engine/world.h"
#include "pw/scheduling/Scheduling.h"

namespace app {

namespace {

using K = ScreenKey;
using namespace flows;

// Cover types for openTransition. The end of a match picks between the last two, 1 for an online
// match and 10 for the campaign.
constexpr int kMatchCover = 2;
constexpr int kReconnectCover = 3;
constexpr int kResultsCover = 1;
constexpr int kSinglePlayerResultsCover = 10;
constexpr float kGameStartDelay = 0.25f;
constexpr const char* kGameStartDelayId = "ON_GAME_START_DELAY";

// Null when there is no root or when it is of another kind, such as a campaign match, so callers
// test the result.
GameStateGameplayPvp* onlineRoot(const eng::World& world) {
    return dynamic_cast<GameStateGameplayPvp*>(MatchContext::RootIn(world));
}

// The last step of the online start, run when the delay timer finishes. The cover is told to lift
// before OnStartGame is raised, and the start is logged after its listeners have been called.
void startPlaying() {
    raise(FLOW::TRANSITION_CLOSE);
    close(K::PvpConnectSuccessScreen);
    Main::OnStartGame.raise();
    Main::logGameStartEvents(Main::currentLevelId());
}

// Each stage waits for the one before: cover in, hub unloaded, old assets released, match scene
// loaded, 0.25 seconds of game time, then startPlaying. The sensitivity is set before all of it,
// while the cover is still to come.
void matchmakingToGameplay(Main& main) {
    applySwipeSensitivity(main);
    openTransition(
        main, kMatchCover,
        [&world = main.world()] {
            then(unload(SceneCatalog::kHub), [&world] {
                // Cleared before the match scene loads, since a flag left over from the campaign
                // would send endGameOpen to the campaign results.
                Main::isSinglePlayerFlow = false;
                if (ScreenAssets* registry = world.service<ScreenAssets>())
                    registry->UnloadNonGameplayScreens();
                Main::UnloadKingdomAssetsExceptCurrent(world);
                // The chosen name is stored as well as loaded, because the flows that later leave
                // the match unload the scene by this name.
                ConstantsApp::GameplaySceneName =
                    SceneLoader::GetGameplaySceneToLoad(world, playerKingdom());
                then(load(ConstantsApp::GameplaySceneName), [] {
                    // Game time: no start while the game is paused.
                    auto timer = pw::scheduling::Timer::Schedule(
                        kGameStartDelay, kGameStartDelayId,
                        pw::scheduling::ScheduleType::RemoveWhenFinished);
                    if (timer) timer->Then(startPlaying);
                });
            });
        },
        nullptr, true);
}

// Shared by the first level and the move to the next city. OnSinglePlayerTransitionPlay is raised
// only once the level's scene is in.
void loadSinglePlayerLevel() {
    ConstantsApp::GameplaySceneName = SceneLoader::GetSinglePlayerGameplaySceneToLoad(playerCity());
    then(load(ConstantsApp::GameplaySceneName), [] { Main::OnSinglePlayerTransitionPlay.raise(); });
}

// Has no cover of its own. The transition-out handler is added before any unloading starts, so it
// is in place by the time the level has loaded. Assets are released between the two scenes, after
// the hub and before the level.
void singlePlayerToGameplay(Main& main) {
    applySwipeSensitivity(main);
    ScreenSinglePlayerTransition::OnSinglePlayerTransitionOut.add(&Main::singlePlayerTransitionOut);
    then(unload(SceneCatalog::kHub), [&world = main.world()] {
        if (ScreenAssets* registry = world.service<ScreenAssets>())
            registry->UnloadNonGameplayScreens();
        Main::UnloadCityAssetsExceptCurrent(world);
        loadSinglePlayerLevel();
    });
}

// Starts from the campaign results rather than the hub, so that is the scene to unload.
// Sensitivity and loaded assets are left as they are.
void nextCityToGameplay() {
    ScreenSinglePlayerTransition::OnSinglePlayerTransitionOut.add(&Main::singlePlayerTransitionOut);
    then(unload(SceneCatalog::kResults1p), loadSinglePlayerLevel);
}

// The new match is loaded while the results scene is still there, the reverse of
// matchmakingToGameplay. The results and their screen go only after the new root has been
// prepared, and play starts after that.
void rematchToGameplay(eng::World& world) {
    ConstantsApp::GameplaySceneName = SceneLoader::GetGameplaySceneToLoad(world, playerKingdom());
    then(load(ConstantsApp::GameplaySceneName), [&world] {
        if (GameStateGameplayPvp* root = onlineRoot(world)) root->InitializeFromRematch();
        then(unload(SceneCatalog::kResultsPvp), [&world] {
            close(K::EndGameScreen);
            // Told of the rematch before OnStartGame is raised.
            if (QuestTracker* quests = world.service<QuestTracker>()) quests->RematchedPlayer();
            Main::OnStartGame.raise();
            Main::logGameStartEvents(Main::currentLevelId());
        });
    });
}

// Without a snapshot nothing happens. The local shared pointer, captured by the callback, keeps
// the snapshot alive until the load ends, even if Main's own is replaced meanwhile. The kingdom
// comes from the snapshot and not from the player record.
void reconnectToGameplay(Main& main) {
    std::shared_ptr<const FullStateData> snapshot = Main::FullStateData;
    if (!snapshot) return;
    ConstantsApp::GameplaySceneName =
        SceneLoader::GetGameplaySceneToLoad(main.world(), snapshot->LevelData.WorldID);
    then(load(ConstantsApp::GameplaySceneName), [&world = main.world(), snapshot] {
        // Has to wait for the load, because the new scene's root is looked up here.
        if (GameStateGameplayPvp* root = onlineRoot(world)) root->setIsRematch(snapshot->IsRematch);
    });
    // Not waiting for the load.
    openTransition(
        main, kReconnectCover,
        [] {
            close(K::RejoinMatchScreen);
            Main::OnStartGame.raise();
            raise(FLOW::TRANSITION_CLOSE);
        },
        nullptr, false);
}

// Runs behind the cover once the results scene is in. The results state is initialised while the
// match scene is still loaded, and the routines stop before that scene is asked to go. The cover
// lifts last, over screens already requested.
void resultsLoaded(GameStateEnum state) {
    dropTutorialScreen();
    if (GameStateResults* results = GameStateResults::Instance()) results->Initialize();
    unload(SceneCatalog::kHub);
    stopGameplayRoutines();
    unload(ConstantsApp::GameplaySceneName);
    change(Main::isSinglePlayerFlow ? K::EndGame1PScreen : K::EndGameScreen, state);
    open(K::InventoryDisplayScreen, state);
    raise(FLOW::TRANSITION_CLOSE);
}

// isSinglePlayerFlow is read three times, at different moments: for the cover now, for the scene
// when the cover is in, and for the screen in resultsLoaded. It must hold still in between. When
// true it gives cover 10, kResults1p and EndGame1PScreen; when false, cover 1, kResultsPvp and
// EndGameScreen.
void endGameOpen(Main& main, const FlowData& data) {
    const GameStateEnum state = data.GameState();
    openTransition(
        main, Main::isSinglePlayerFlow ? kSinglePlayerResultsCover : kResultsCover,
        [state] {
            Main::OnEndGame.raise();
            const std::string_view results =
                Main::isSinglePlayerFlow ? SceneCatalog::kResults1p : SceneCatalog::kResultsPvp;
            then(load(results), [state] { resultsLoaded(state); });
        },
        nullptr, false);
}

}  // namespace

// Handlers hold a pointer to Main and ask it for its world when the flow runs, so Main has to
// outlive the table's handlers.
void installMatchChains(FlowTable& table) {
    Main* main = &table.main();
    table.setHandler(FLOW::MATCHMAKING_TO_GAMEPLAY,
                     [main](const FlowData&) { matchmakingToGameplay(*main); });
    table.setHandler(FLOW::SINGLE_PLAYER_TO_GAMEPLAY,
                     [main](const FlowData&) { singlePlayerToGameplay(*main); });
    table.setHandler(FLOW::SINGLE_PLAYER_NEXT_CITY_TO_GAMEPLAY,
                     [](const FlowData&) { nextCityToGameplay(); });
    table.setHandler(FLOW::REMATCHING_TO_GAMEPLAY,
                     [main](const FlowData&) { rematchToGameplay(main->world()); });
    table.setHandler(FLOW::RECONNECT_TO_GAMEPLAY,
                     [main](const FlowData&) { reconnectToGameplay(*main); });
    table.setHandler(FLOW::END_GAME_OPEN,
                     [main](const FlowData& data) { endGameOpen(*main, data); });
}

}  // namespace app
