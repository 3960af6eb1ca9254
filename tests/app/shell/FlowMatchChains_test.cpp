/*
 * Follows the flows into and out of a match: online start, campaign level, end, rematch and
 * rejoin. Each table row prepares a new FlowWorld, performs one flow, and compares the open
 * screens, loaded scenes, raised events and the chosen gameplay scene name. The separate tests
 * cover the delay before an online start, the rematch mark taken from a snapshot, and the campaign
 * intro that holds back the start of its level.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "app/common/ConstantsApp.h"
#include "app/common/SwipeController.h"
#include "app/data/Database.h"
#include "app/shell/FlowSteps.h"
#include "app/shell/FlowWorld.h"
#include "app/states/GameStateGameplayKinds.h"

namespace {

using app::FLOW;
using app::Main;
using Ids = std::set<std::string>;

struct Counts {
    int start = 0, end = 0, singlePlayerPlay = 0;
    // Lets a row's three totals be compared in one check.
    bool operator==(const Counts&) const = default;
};

struct MatchChainCase {
    const char* name;
    std::function<void(test::FlowWorld&)> before;
    FLOW flow;
    // Frames are 1/60 s, so 6 frames are 0.1 s and 30 are 0.5 s. The two online start rows use
    // this to look before and after the quarter second delay: 0 start events, then 1.
    int settleFrames;
    Ids screens;
    Ids scenes;
    Counts events;
    // Checked apart from the loaded scenes, because the two can differ: after an online match
    // results-pvp is loaded while the name is still gameplay-pvp.
    std::string gameplayScene;
};

void laterMatchPlay(test::FlowWorld&) {
    app::Database::PlayerData()->setIsFirstPlay(false);
}

void matchFromHub(test::FlowWorld& w) {
    laterMatchPlay(w);
    w.perform(FLOW::MAIN_HUB_OPEN);
}

// Matched: the connect-success screen is up over the hub scene.
void matched(test::FlowWorld& w) {
    matchFromHub(w);
    w.perform(FLOW::HUB_TO_MATCHMAKING);
    w.perform(FLOW::MATCHMAKING_SUCCESS);
}

// Loads the match scene directly instead of going through a start flow, so the scene name has to
// be set by hand as well.
void inPvpMatch(test::FlowWorld& w) {
    laterMatchPlay(w);
    app::ConstantsApp::GameplaySceneName = "gameplay-pvp";
    app::flows::load("gameplay-pvp");
    w.frames(2);
}

void onPvpResults(test::FlowWorld& w) {
    inPvpMatch(w);
    w.perform(FLOW::END_GAME_OPEN);
}

void withSnapshot(test::FlowWorld& w) {
    matchFromHub(w);
    w.perform(FLOW::REJOIN_MATCH_OPEN);
    auto snapshot = std::make_shared<app::FullStateData>();
    // A kingdom other than 0, so the rejoin leads to gameplay-pvp and not to the tutorial scene.
    snapshot->LevelData.WorldID = 3;
    snapshot->IsRematch = true;
    Main::FullStateData = snapshot;
}

// Kingdom 0 before its first tutorial plays the tutorial scene.
const MatchChainCase kMatches[] = {
    {"online start",
     matched,
     FLOW::MATCHMAKING_TO_GAMEPLAY,
     30,
     // The first match in kingdom 0 opens with the coin-flip tutorial step.
     {"TutorialPopup"},
     {"gameplay-tutorial"},
     {1, 0, 0},
     "gameplay-tutorial"},
    {"online start, before the quarter second",
     matched,
     FLOW::MATCHMAKING_TO_GAMEPLAY,
     6,
     {"PvpConnectSuccessScreen", "Transition"},
     {"gameplay-tutorial"},
     {0, 0, 0},
     "gameplay-tutorial"},
    {"campaign level from the hub",
     matchFromHub,
     FLOW::SINGLE_PLAYER_TO_GAMEPLAY,
     6,
     {"MainHubScreen", "InventoryDisplayScreen"},
     {"gameplay-1p"},
     {0, 0, 1},
     "gameplay-1p"},
    {"end of an online match",
     inPvpMatch,
     FLOW::END_GAME_OPEN,
     6,
     {"EndGameScreen", "InventoryDisplayScreen"},
     {"results-pvp"},
     {0, 1, 0},
     "gameplay-pvp"},
    {"end of a campaign level",
     [](test::FlowWorld& w) {
         laterMatchPlay(w);
         Main::isSinglePlayerFlow = true;
         w.perform(FLOW::SINGLE_PLAYER_TO_GAMEPLAY);
     },
     FLOW::END_GAME_OPEN,
     6,
     {"EndGame1PScreen", "InventoryDisplayScreen"},
     {"results-1p"},
     {0, 1, 0},
     "gameplay-1p"},
    {"rematch",
     onPvpResults,
     FLOW::REMATCHING_TO_GAMEPLAY,
     6,
     // Kingdom 0 with the coin flip not yet done: the turn cycle opens the
     // tutorial popup in place of the first turn.
     {"InventoryDisplayScreen", "TutorialPopup"},
     {"gameplay-tutorial"},
     {1, 0, 0},
     "gameplay-tutorial"},
    {"rejoin with a snapshot",
     withSnapshot,
     FLOW::RECONNECT_TO_GAMEPLAY,
     6,
     {},
     {"gameplay-pvp"},
     {1, 0, 0},
     "gameplay-pvp"},
    {"rejoin without a snapshot",
     matchFromHub,
     FLOW::RECONNECT_TO_GAMEPLAY,
     6,
     {"MainHubScreen", "InventoryDisplayScreen"},
     {"hub"},
     {0, 0, 0},
     "gameplay-pvp"},
};

TEST(FlowMatchChainsTest, EachChainLeavesTheExpectedScreensScenesAndEvents) {
    for (const MatchChainCase& c : kMatches) {
        SCOPED_TRACE(c.name);
        test::FlowWorld w;
        c.before(w);
        // Counting begins after the setup, so only the tested flow's events are seen. The campaign
        // end row loads a level in its setup, yet expects 0 for singlePlayerPlay.
        Counts got;
        Main::OnStartGame.add([&] { ++got.start; });
        Main::OnEndGame.add([&] { ++got.end; });
        Main::OnSinglePlayerTransitionPlay.add([&] { ++got.singlePlayerPlay; });
        w.perform(c.flow, c.settleFrames);
        EXPECT_EQ(w.openScreens(), c.screens);
        EXPECT_EQ(w.contentScenes(), c.scenes);
        EXPECT_EQ(got, c.events) << got.start << " " << got.end << " " << got.singlePlayerPlay;
        EXPECT_EQ(app::ConstantsApp::GameplaySceneName, c.gameplayScene);
    }
}

TEST(FlowMatchChainsTest, OnlineStartWaitsForGameTimeAndSetsTheSwipeSensitivity) {
    test::FlowWorld w;
    matchFromHub(w);
    auto* swipe = w.world.createObject("Swipe")->addComponent<app::SwipeController>();
    // A value that the flow must overwrite, so the comparison with the remote setting shows that
    // it was applied.
    swipe->sensitivity = -1;
    w.main->swipeController = swipe;
    // Set to true so that the check below proves the online start clears it.
    Main::isSinglePlayerFlow = true;
    int starts = 0;
    Main::OnStartGame.add([&] { ++starts; });
    w.perform(FLOW::MATCHMAKING_TO_GAMEPLAY, 6);
    EXPECT_EQ(swipe->sensitivity, app::Database::RemoteSettingsData()->SwipeSensitivity());
    EXPECT_FALSE(Main::isSinglePlayerFlow);
    // The start delay runs on game time: 60 frames at scale 0 must not start the match, while 30
    // more at scale 1 add 0.5 s and pass the quarter second.
    w.world.setTimeScale(0);
    w.frames(60);
    EXPECT_EQ(starts, 0);
    w.world.setTimeScale(1);
    w.frames(30);
    EXPECT_EQ(starts, 1);
}

TEST(FlowMatchChainsTest, RejoinMarksTheOnlineRootAsARematchFromTheSnapshot) {
    test::FlowWorld w;
    withSnapshot(w);
    w.perform(FLOW::RECONNECT_TO_GAMEPLAY);
    // The cast yields null for any other kind of gameplay root, so the assertion also proves that
    // the online one was loaded.
    auto* root = dynamic_cast<app::GameStateGameplayPvp*>(app::GameStateGameplay::Instance());
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->IsRematch());
}

TEST(FlowMatchChainsTest, CampaignIntroEndingStartsTheLevel) {
    test::FlowWorld w;
    matchFromHub(w);
    w.perform(FLOW::SINGLE_PLAYER_PLAY_FROM_MENU, 1);
    ASSERT_TRUE(w.openScreens().count("SinglePlayerTransition"));
    // The level loads while the intro is still playing. The start is counted from here on, so the
    // single start comes from the intro's out event, which also closes the intro.
    w.perform(FLOW::SINGLE_PLAYER_TO_GAMEPLAY);
    int starts = 0;
    Main::OnStartGame.add([&] { ++starts; });
    app::ScreenSinglePlayerTransition::OnSinglePlayerTransitionOut.raise();
    w.frame();
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(w.openScreens().count("SinglePlayerTransition"));
}

}  // namespace
