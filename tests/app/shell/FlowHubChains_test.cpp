/*
 * Drives the flows that lead to, from and around the hub, and checks which screens and scenes
 * remain. Each table row gets a new FlowWorld, is brought to its starting point by its setup
 * function, and then performs one flow. The separate tests follow what a flow carries along: the
 * game state passed to the hub event, the popup queued on leaving the results, the attribution
 * event for a match, and the campaign intro being held back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/common/ConstantsApp.h"
#include "app/data/Database.h"
#include "app/shell/FlowSteps.h"
#include "app/shell/FlowWorld.h"
#include "engine/log.h"

namespace {

using app::FLOW;
using app::GameStateEnum;
using app::Main;
using Ids = std::set<std::string>;

struct ChainCase {
    const char* name;
    std::function<void(test::FlowWorld&)> before;
    FLOW flow;
    Ids screens;
    Ids scenes;
    // Total over the setup and the flow together. "hub to matchmaking" expects 1 because inHub
    // already arrived in the hub once, and the flow itself adds none.
    int hubLoadedEvents = 0;
};

void laterPlay(test::FlowWorld&) {
    app::Database::PlayerData()->setIsFirstPlay(false);
}

// Setup for a player past the first play. The flag is set before the hub opens because a first
// play opens the hub scene without any screens.
void inHub(test::FlowWorld& w) {
    laterPlay(w);
    w.perform(FLOW::MAIN_HUB_OPEN);
}

const ChainCase kChains[] = {
    {"init from anywhere", inHub, FLOW::INIT_OPEN, {"InitScreen"}, {}, 1},
    {"hub on a first play",
     [](test::FlowWorld& w) { w.perform(FLOW::INIT_OPEN); },
     FLOW::MAIN_HUB_OPEN,
     {},
     {"hub"},
     1},
    {"hub on a later play",
     laterPlay,
     FLOW::MAIN_HUB_OPEN,
     {"MainHubScreen", "InventoryDisplayScreen"},
     {"hub"},
     1},
    {"hub in the campaign",
     [](test::FlowWorld& w) {
         laterPlay(w);
         // With this flag set the hub opens SinglePlayer in place of InventoryDisplayScreen.
         Main::isSinglePlayerFlow = true;
     },
     FLOW::MAIN_HUB_OPEN,
     {"MainHubScreen", "SinglePlayer"},
     {"hub"},
     1},
    {"hub to matchmaking",
     inHub,
     FLOW::HUB_TO_MATCHMAKING,
     {"InventoryDisplayScreen", "PvpMatchmakingScreen"},
     {"hub"},
     1},
    {"hub reload",
     inHub,
     FLOW::RELOAD_HUB,
     {"MainHubScreen", "InventoryDisplayScreen"},
     {"hub"},
     1},
    {"results back to the hub",
     [](test::FlowWorld& w) {
         laterPlay(w);
         w.perform(FLOW::END_GAME_OPEN);
     },
     FLOW::END_GAME_RETURN,
     {"MainHubScreen", "InventoryDisplayScreen"},
     {"hub"},
     1},
    {"rejoin from the hub", inHub, FLOW::REJOIN_MATCH_OPEN, {"RejoinMatchScreen"}, {}, 1},
    {"network reconnecting",
     inHub,
     FLOW::NETWORK_RECONNECTING_OPEN,
     {"NetworkReconnecting"},
     {"hub"},
     1},
    {"matchmaking failed", inHub, FLOW::MATCHMAKING_ERROR, {"PvpConnectFailScreen"}, {"hub"}, 1},
    {"intro from the menu",
     inHub,
     FLOW::SINGLE_PLAYER_PLAY_FROM_MENU,
     {"SinglePlayerTransition"},
     {"hub"},
     1},
};

TEST(FlowHubChainsTest, EachChainLeavesTheExpectedScreensAndScenes) {
    for (const ChainCase& c : kChains) {
        SCOPED_TRACE(c.name);
        test::FlowWorld w;
        int hubLoaded = 0;
        // Added before the setup runs, so hub arrivals during the setup are counted too.
        Main::OnMainHubLoaded.add([&](GameStateEnum) { ++hubLoaded; });
        c.before(w);
        w.perform(c.flow);
        EXPECT_EQ(w.openScreens(), c.screens);
        EXPECT_EQ(w.contentScenes(), c.scenes);
        EXPECT_EQ(hubLoaded, c.hubLoadedEvents);
        // The cover has to be gone within the six frames perform allows; the test cover's in and
        // out animations take no time.
        EXPECT_FALSE(w.transitions().isTransitioning());
    }
}

TEST(FlowHubChainsTest, HubArrivalPassesTheFlowsStateOn) {
    test::FlowWorld w;
    std::vector<GameStateEnum> got;
    Main::OnMainHubLoaded.add([&](GameStateEnum s) { got.push_back(s); });
    // Dispatched directly because perform takes no game state. Comparing the whole vector also
    // proves that the hub event was raised once and not repeated.
    app::ConstantsEvent::dispatchFlow(FLOW::MAIN_HUB_OPEN, GameStateEnum::Results);
    w.frames(6);
    EXPECT_EQ(got, std::vector<GameStateEnum>{GameStateEnum::Results});
}

TEST(FlowHubChainsTest, LeavingResultsQueuesTheLeaderboardForTheHub) {
    test::FlowWorld w;
    Main::GameStateEnum = GameStateEnum::Results;  // the end screen's close
    w.perform(FLOW::END_GAME_CLOSE);
    EXPECT_EQ(w.contentScenes(), Ids{"hub"});
    // The hub releases the oldest popup as it arrives: the leaderboard,
    // stamped with the results state it was queued in (its after-match path).
    EXPECT_TRUE(w.openScreens().count("Leaderboard"));
    // The check above proves that the leaderboard is open; this loop finds it by ID to read the
    // state it was stamped with.
    for (pw::Screen* s : pw::Screens::ScreenManager::screens()) {
        if (s->ID() == "Leaderboard") {
            EXPECT_EQ(static_cast<GameStateEnum>(s->FromGameState()), GameStateEnum::Results);
        }
    }
}

TEST(FlowHubChainsTest, MatchmakingOutcomeIsReportedWithTheKingdomName) {
    test::FlowWorld w;
    w.perform(FLOW::MATCHMAKING_SUCCESS, 1);
    EXPECT_EQ(w.openScreens(), Ids{"PvpConnectSuccessScreen"});
    const auto sent = w.services.attribution.events("af_pvp_match_success");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value("af_kingdom_name"), "");  // no kingdom records shipped here
}

TEST(FlowHubChainsTest, IntroIsNotShownWhileALevelIsLoadedButTheFlowStillCounts) {
    test::FlowWorld w;
    app::ConstantsApp::GameplaySceneName = "gameplay-1p";
    w.perform(FLOW::SINGLE_PLAYER_TO_GAMEPLAY);
    ASSERT_TRUE(w.contentScenes().count("gameplay-1p"));
    // Closes the screens but leaves the level's scene loaded, so an empty screen set afterwards
    // means that the intro was not opened.
    app::flows::closeAll();
    w.perform(FLOW::SINGLE_PLAYER_PLAY_FROM_GAMEPLAY, 1);
    EXPECT_TRUE(w.openScreens().empty());
    EXPECT_FALSE(app::ScreenSinglePlayerTransition::TransitionFromGameplay);
}

}  // namespace
