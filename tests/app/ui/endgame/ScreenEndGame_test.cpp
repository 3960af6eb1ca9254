// The least end screen: without a finished match it grants nothing (and
// says so once); Continue returns to the hub once; a finished two-player
// match counts once for the quests (played, and a win in its kingdom).
#include "app/ui/endgame/ScreenEndGame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/common/AppState.h"
#include "app/data/save/CollectionFixture.h"
#include "app/data/save/PlayerData.h"
#include "app/quests/QuestTracker.h"
#include "app/states/GameStateResults.h"
#include "app/ui/VedudezarUzuzuzi.h"
#include "app/ui/challenges/ChallengeRun.h"
#include "app/ui/leaderboard/UserLeaderboardRow.h"
#include "engine/assets/asset_store.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace {

using app::FLOW;

class ScreenEndGameTest : public test::CollectionFixture {};

TEST_F(ScreenEndGameTest, WithoutAFinishedMatchNothingIsGranted) {
    player().setCoins(100);
    auto* screen = world.createObject("End")->addComponent<app::ScreenEndGame>();
    frame();
    // The opening frame has already run, so this is a direct call on top of it; it must report
    // that nothing was granted.
    EXPECT_FALSE(screen->grantRewards());
    EXPECT_EQ(player().Coins(), 100);
    EXPECT_EQ(inventory().GetKingdomData(0).TotalGamesPlayed(), 0);
}

TEST_F(ScreenEndGameTest, ContinueReturnsToTheHubOnce) {
    auto* screen = world.createObject("End")->addComponent<app::ScreenEndGame>();
    frame();
    flows.clear();
    screen->OnClickContinue();
    screen->OnClickContinue();
    // Comparing the whole list also shows that the clicks raised no other flow.
    EXPECT_EQ(flows, std::vector<FLOW>{FLOW::END_GAME_CLOSE});
}

// Makes the result settable. As created it counts as a finished match, so its mere presence is
// enough for the screen to grant and count.
class PaidMatch : public app::GameStateResultsPvp {
public:
    void setWon(bool won) { playerWonThisMatch_ = won; }
};

// Nothing reported a challenge's match: its node never changed and the
// challenge flow stayed on, so every later match was free of sauce.
TEST_F(ScreenEndGameTest, AChallengeMatchRecordsItsNodeAndEndsTheChallengeFlow) {
    // The real challenge data is needed. Without the variable, the path is relative to the working
    // directory.
    const char* env = std::getenv("QG_ASSETS");
    const std::filesystem::path assets = env ? env : "assets";
    eng::AssetStore store(assets, assets / "Resources");
    // The store is a local and the world keeps a pointer to it, so the service is set back to null
    // at the end of the test.
    world.setService(&store);
    const std::vector<app::ChallengeData> all = app::ChallengeData::LoadAll(store);
    ASSERT_FALSE(all.empty());
    // The loss comes first: after a win the node would already be cleared, and the losing pass
    // could not show that a loss leaves it uncleared.
    for (bool won : {false, true}) {
        // Every pass begins the challenge anew, since the screen of the pass before ended the
        // flow. Challenge 0, node 2 is the one checked below.
        app::ChallengeRun::Begin(player(), all[0], 2);
        auto* results = world.createObject("Results")->addComponent<PaidMatch>();
        results->setWon(won);
        auto* screen = world.createObject("End")->addComponent<app::ScreenEndGame>();
        frame();
        EXPECT_FALSE(app::AppState::IsChallengeFlow) << won;
        ASSERT_TRUE(screen->ChallengeResult()) << won;
        EXPECT_EQ(screen->ChallengeResult()->node, 2);
        const app::ChallengeNodeSaveData& node = player().GetChallengeData(all[0].ID).nodes[2];
        EXPECT_EQ(node.IsCleared, won);
        // A lost node costs ten diamonds for each point of its FollowerValue to start again, so a
        // value of 5 would give 50. A cleared one costs nothing.
        EXPECT_EQ(node.DiamondRequirementToStart, won ? 0 : all[0].Nodes[2].FollowerValue * 10);
        world.destroyImmediate(&screen->gameObject());
        world.destroyImmediate(&results->gameObject());
    }
    // A match outside the flow reports nothing.
    auto* results = world.createObject("Results")->addComponent<PaidMatch>();
    // Begin was not called again, and the last screen switched the flow off, so this match belongs
    // to no challenge.
    auto* screen = world.createObject("End")->addComponent<app::ScreenEndGame>();
    frame();
    EXPECT_FALSE(screen->ChallengeResult());
    world.destroyImmediate(&screen->gameObject());
    world.destroyImmediate(&results->gameObject());
    world.setService<eng::AssetStore>(nullptr);
}

TEST_F(ScreenEndGameTest, ACountedMatchHasItsLeaderboardGiftStillToCome) {
    // Starts as true so that the false below can only come from the counted match, not from a
    // default.
    player().setLeaderboardFirstTimePrizeGotten(true);
    auto* results = world.createObject("Results")->addComponent<PaidMatch>();
    auto* screen = world.createObject("End")->addComponent<app::ScreenEndGame>();
    frame();
    EXPECT_EQ(inventory().GetKingdomData(player().KingdomID()).TotalGamesPlayed(), 1);
    EXPECT_FALSE(player().LeaderboardFirstTimePrizeGotten());
    world.destroyImmediate(&screen->gameObject());
    world.destroyImmediate(&results->gameObject());
}

// Records the calls in place of the tracker's own handling of them.
struct EndCountingTracker : app::QuestTracker {
    int completed = 0;
    // One kingdom id per win, so the size gives the number of wins and the entry says where.
    std::vector<int> wins;
    void CompletedPvPGame() override { ++completed; }
    void WonPvPGameInKingdom(int kingdom) override { wins.push_back(kingdom); }
};

TEST_F(ScreenEndGameTest, AFinishedMatchCountsOnceForTheQuests) {
    struct Case {
        bool won, singlePlayer;
        int completed;
        std::size_t wins;
    };
    // The third case is a win as well, so its zeros come from the single player flow and not from
    // the result.
    for (const Case& c :
         {Case{true, false, 1, 1}, Case{false, false, 1, 0}, Case{true, true, 0, 0}}) {
        app::AppState::isSinglePlayerFlow = c.singlePlayer;
        auto* quests = world.createObject("Quests")->addComponent<EndCountingTracker>();
        auto* results = world.createObject("Results")->addComponent<PaidMatch>();
        results->setWon(c.won);
        auto* screen = world.createObject("End")->addComponent<app::ScreenEndGame>();
        frame();
        screen->grantRewards();  // the second pass pays and counts nothing
        // Put back before the checks: a failing ASSERT_EQ returns at once and would leave the
        // static flag on for later tests.
        app::AppState::isSinglePlayerFlow = false;
        EXPECT_EQ(quests->completed, c.completed) << c.won << c.singlePlayer;
        ASSERT_EQ(quests->wins.size(), c.wins);
        // Only a case that expects a win has an entry to read.
        if (c.wins) {
            EXPECT_EQ(quests->wins[0], player().KingdomID());
        }
        world.destroyImmediate(&screen->gameObject());
        world.destroyImmediate(&results->gameObject());
        // The next pass needs a tracker that starts from zero, and no older one beside it.
        world.destroyImmediate(&quests->gameObject());
    }
}

TEST_F(ScreenEndGameTest, TheVotePointGoesToTheChosenTeamOnly) {
    app::VedudezarUzuzuzi vote;
    world.setService(&vote);
    // The entry's id and the last answered id are both 3, so the selection set below belongs to
    // the entry the service holds.
    vote.parseRudevezozFile(R"({"entries": [{"id": 3}]})");
    player().setLastRudevezozIdAnswered(3);
    // No answer yet (0) is nobody's point: it must not count for team 1.
    for (int selection : {0, 1, 2}) {
        SCOPED_TRACE(selection);
        player().setRudevezozSelection(selection);
        // A new capture for each pass, so that a line logged for one selection is not found again
        // in the next. The score change is observed by this line alone.
        eng::LogCapture log;
        auto* results = world.createObject("Results")->addComponent<PaidMatch>();
        auto* screen = world.createObject("End")->addComponent<app::ScreenEndGame>();
        frame();
        EXPECT_EQ(log.contains("[SendZuzuDevaviScoreChange]"), selection != 0);
        world.destroyImmediate(&screen->gameObject());
        world.destroyImmediate(&results->gameObject());
    }
    // Cleared before the local `vote` goes out of scope, as the world holds its address.
    world.setService<app::VedudezarUzuzuzi>(nullptr);
}

TEST_F(ScreenEndGameTest, TheLeaderboardCountsUpFromTheStarsBeforeTheMatch) {
    player().GetKingdom()->setStars(7);
    auto* results = world.createObject("Results")->addComponent<PaidMatch>();
    results->setWon(true);
    world.createObject("End")->addComponent<app::ScreenEndGame>();
    frame();
    // The stars from before the match are kept apart from the saved ones: the win adds 2, so the
    // row can count from 7 up to 9.
    EXPECT_EQ(app::UserLeaderboardRow::PreviousStarsValue, 7);
    EXPECT_EQ(player().GetKingdom()->Stars(), 9);
}

}  // namespace
