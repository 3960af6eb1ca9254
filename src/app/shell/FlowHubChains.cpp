// Flows around the hub and start-up: the hub's arrival (behind the cover),
// the way to matchmaking, the matchmaking outcome, leaving a match's results,
// the hub reload, the campaign's entry points and the rejoin paths.
#include <string>

#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/ScreenTransition.h"
#include "app/data/Database.h"
#include "app/shell/FlowChains.h"
#include "app/shell/FlowSteps.h"
#include "app/shell/FlowTable.h"
#include "app/shell/Main.h"
#include "app/shell/SceneCatalog.h"
#include "app/singleplayer/ScreenSinglePlayerTransition.h"
#include "app/ui/challenges/ChallengeRun.h"
#include "app/ui/endgame/ScreenEndGame.h"
#include "engine/world.h"

namespace app {

namespace {

using K = ScreenKey;
using namespace flows;

// The cover type that both covered flows here, the hub's arrival and the way to matchmaking, hand
// to openTransition.
constexpr int kHubCover = 2;

// The unload promises are dropped, so the change to InitScreen does not wait for the scenes to go.
// The list names scenes whether or not they are loaded at the time.
void initOpen(const FlowData& data) {
    for (std::string_view scene :
         {SceneCatalog::kHub, SceneCatalog::kGameplayTutorial, SceneCatalog::kGameplayPvp,
          SceneCatalog::kGameplay1p, SceneCatalog::kResultsPvp, SceneCatalog::kResults1p})
        unload(scene);
    change(K::InitScreen, data.GameState());
}

// Runs once the hub scene is in, still behind the cover mainHubOpen asked for. The scenes left
// behind go only now, after the hub has arrived, and their unloads are not awaited.
void hubLoaded(const eng::World& world, GameStateEnum state) {
    // The match scene is known by the name stored when it was loaded, since it differs by kingdom
    // or city.
    unload(ConstantsApp::GameplaySceneName);
    unload(SceneCatalog::kResults1p);
    unload(SceneCatalog::kResultsPvp);
    if (ScreenAssets* registry = world.service<ScreenAssets>()) registry->UnloadGameplayScreens();
    dropTutorialScreen();
    raise(FLOW::TRANSITION_CLOSE);
    const Save::PlayerData* player = Database::PlayerData();
    // A missing player record takes the other branch, as a player who has played before.
    if (player && player->IsFirstPlay()) {
        // The first-run popups follow from the hub root.
        close(K::InitScreen);
        close(K::RejoinMatchScreen);
    } else {
        Main::ChangeToHubScreens(state);
    }
    // Raised on both branches and after the screen steps, so a listener runs when those have
    // already been asked for.
    Main::OnMainHubLoaded.raise(state);
}

// The state is copied out of the flow data because the callback may run after this handler has
// returned and its argument is gone. The world is held by reference and has to outlive the
// transition.
void mainHubOpen(Main& main, const FlowData& data) {
    // Back at the hub a challenge flow has ended, reported or not (a search
    // left before its match): the next match costs sauce again.
    ChallengeRun::End();
    const GameStateEnum state = data.GameState();
    openTransition(
        main, kHubCover,
        [&world = main.world(), state] {
            then(load(SceneCatalog::kHub), [&world, state] { hubLoaded(world, state); });
        },
        nullptr, false);
}

// No scene changes here, only screens, so the callback can raise the lifting of the cover itself,
// straight after the swap.
void hubToMatchmaking(Main& main, const FlowData& data) {
    const GameStateEnum state = data.GameState();
    openTransition(
        main, kHubCover,
        [state] {
            close(K::MainHubScreen);
            open(K::PvpMatchmakingScreen, state);
            raise(FLOW::TRANSITION_CLOSE);
        },
        nullptr, false);
}

// Shared by both ends of a search. MATCHMAKING_ERROR, for instance, passes PvpConnectFailScreen
// with its two event names. The kingdom name is read once so that both reports carry the same one;
// it is empty when the kingdom is unknown.
void matchmakingOutcome(const FlowData& data, K screen, const char* event,
                        const char* attribution) {
    change(screen, data.GameState());
    const std::string name = kingdomName();
    ConstantsApp::LogAnalyticsEvent("pvp", event,
                                    {platform::AnalyticsParameter::text("kingdom_name", name)});
    ConstantsApp::SendAttributionEvent(attribution, {{"af_kingdom_name", name}});
}

// The load sits inside the unload's continuation, so the old hub is gone before the new one starts
// to load, and the hub's screens wait for that load. No cover is opened here.
void reloadHub(const FlowData& data) {
    const GameStateEnum state = data.GameState();
    then(unload(SceneCatalog::kHub),
         [state] { then(load(SceneCatalog::kHub), [state] { Main::ChangeToHubScreens(state); }); });
}

void playSinglePlayer(const FlowData& data, bool fromGameplay) {
    // A level already on the board: the intro is not shown again.
    if (isLoaded(ConstantsApp::GameplaySceneName)) return;
    // Both entry flows pass through here and write the static flag, false from the menu and true
    // from gameplay, so no value from an earlier run lingers.
    change(K::SinglePlayerTransition, data.GameState());
    ScreenSinglePlayerTransition::TransitionFromGameplay = fromGameplay;
}

}  // namespace

// The handlers keep a plain pointer to the table's Main, which must therefore outlive them.
void installHubChains(FlowTable& table) {
    table.setHandler(FLOW::INIT_OPEN, initOpen);
    Main* main = &table.main();
    table.setHandler(FLOW::MAIN_HUB_OPEN,
                     [main](const FlowData& data) { mainHubOpen(*main, data); });
    table.setHandler(FLOW::HUB_TO_MATCHMAKING,
                     [main](const FlowData& data) { hubToMatchmaking(*main, data); });
    table.setHandler(FLOW::MATCHMAKING_ERROR, [](const FlowData& d) {
        matchmakingOutcome(d, K::PvpConnectFailScreen, "PvpMatchFailed", "af_pvp_match_failed");
    });
    table.setHandler(FLOW::MATCHMAKING_SUCCESS, [](const FlowData& d) {
        matchmakingOutcome(d, K::PvpConnectSuccessScreen, "PvPMatchSuccess",
                           "af_pvp_match_success");
    });
    // The popups are dispatched before the hub is asked for, the leaderboard first and the
    // challenge map after it. END_GAME_RETURN goes to the hub without either.
    table.setHandler(FLOW::END_GAME_CLOSE, [main](const FlowData&) {
        ConstantsEvent::dispatchPopupFlow(FLOW::LEADERBOARD_OPEN);
        // After a challenge's match the challenge map follows the leaderboard.
        if (const ScreenEndGame* end = main->world().service<ScreenEndGame>();
            end && end->ChallengeResult())
            ConstantsEvent::dispatchPopupFlow(FLOW::CHALLENGES_OPEN);
        raise(FLOW::MAIN_HUB_OPEN);
    });
    table.setHandler(FLOW::END_GAME_RETURN, [](const FlowData&) { raise(FLOW::MAIN_HUB_OPEN); });
    // The campaign flag is cleared along with the screen because later steps, such as
    // closeInCampaign and endGameOpen, choose their path by it.
    table.setHandler(FLOW::SINGLE_PLAYER_CLOSE, [](const FlowData&) {
        Main::isSinglePlayerFlow = false;
        close(K::SinglePlayer);
    });
    table.setHandler(FLOW::SINGLE_PLAYER_PLAY_FROM_MENU,
                     [](const FlowData& d) { playSinglePlayer(d, false); });
    table.setHandler(FLOW::SINGLE_PLAYER_PLAY_FROM_GAMEPLAY,
                     [](const FlowData& d) { playSinglePlayer(d, true); });
    table.setHandler(FLOW::RELOAD_HUB, reloadHub);
    // Routines are stopped before the scene that runs them is asked to unload.
    table.setHandler(FLOW::NETWORK_RECONNECTING_OPEN, [](const FlowData& d) {
        change(K::NetworkReconnecting, d.GameState());
        stopGameplayRoutines();
        unload(ConstantsApp::GameplaySceneName);
    });
    // Leaves neither a match nor the hub loaded. The screen opened here is closed again by
    // reconnectToGameplay, or by hubLoaded on a first play.
    table.setHandler(FLOW::REJOIN_MATCH_OPEN, [](const FlowData& d) {
        unload(ConstantsApp::GameplaySceneName);
        unload(SceneCatalog::kHub);
        change(K::RejoinMatchScreen, d.GameState());
    });
}

}  // namespace app
