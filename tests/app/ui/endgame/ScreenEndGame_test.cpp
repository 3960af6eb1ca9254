// The least end screen: without a finished match it grants nothing (and
// says so once); Continue returns to the hub once; a finished two-player
// match counts once for the quests (played, and a win in its kingdom).
#include "app/ui/endgame/ScreenEndGame.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/common/AppState.h"
#include "app/data/save/CollectionFixture.h"
#include "app/data/save/PlayerData.h"
#include "app/quests/QuestTracker.h"
#include "app/states/GameStateResults.h"
#include "app/ui/VedudezarUzuzuzi.h"
#include "app/ui/leaderboard/UserLeaderboardRow.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace {

using app::FLOW;

class ScreenEndGameTest : public test::CollectionFixture {};

TEST_F(ScreenEndGameTest, WithoutAFinishedMatchNothingIsGranted) {
    player().setCoins(100);
    auto* screen = world.createObject("End")->addComponent<app::ScreenEndGame>();
    frame();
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
    EXPECT_EQ(flows, std::vector<FLOW>{FLOW::END_GAME_CLOSE});
}

class PaidMatch : public app::GameStateResultsPvp {
public:
    void setWon(bool won) { playerWonThisMatch_ = won; }
};

struct EndCountingTracker : app::QuestTracker {
    int completed = 0;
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
    for (const Case& c :
         {Case{true, false, 1, 1}, Case{false, false, 1, 0}, Case{true, true, 0, 0}}) {
        app::AppState::isSinglePlayerFlow = c.singlePlayer;
        auto* quests = world.createObject("Quests")->addComponent<EndCountingTracker>();
        auto* results = world.createObject("Results")->addComponent<PaidMatch>();
        results->setWon(c.won);
        auto* screen = world.createObject("End")->addComponent<app::ScreenEndGame>();
        frame();
        screen->grantRewards();  // the second pass pays and counts nothing
        app::AppState::isSinglePlayerFlow = false;
        EXPECT_EQ(quests->completed, c.completed) << c.won << c.singlePlayer;
        ASSERT_EQ(quests->wins.size(), c.wins);
        if (c.wins) {
            EXPECT_EQ(quests->wins[0], player().KingdomID());
        }
        world.destroyImmediate(&screen->gameObject());
        world.destroyImmediate(&results->gameObject());
        world.destroyImmediate(&quests->gameObject());
    }
}

TEST_F(ScreenEndGameTest, TheVotePointGoesToTheChosenTeamOnly) {
    app::VedudezarUzuzuzi vote;
    world.setService(&vote);
    vote.parseRudevezozFile(R"({"entries": [{"id": 3}]})");
    player().setLastRudevezozIdAnswered(3);
    // No answer yet (0) is nobody's point: it must not count for team 1.
    for (int selection : {0, 1, 2}) {
        SCOPED_TRACE(selection);
        player().setRudevezozSelection(selection);
        eng::LogCapture log;
        auto* results = world.createObject("Results")->addComponent<PaidMatch>();
        auto* screen = world.createObject("End")->addComponent<app::ScreenEndGame>();
        frame();
        EXPECT_EQ(log.contains("[SendZuzuDevaviScoreChange]"), selection != 0);
        world.destroyImmediate(&screen->gameObject());
        world.destroyImmediate(&results->gameObject());
    }
    world.setService<app::VedudezarUzuzuzi>(nullptr);
}

TEST_F(ScreenEndGameTest, TheLeaderboardCountsUpFromTheStarsBeforeTheMatch) {
    player().GetKingdom()->setStars(7);
    auto* results = world.createObject("Results")->addComponent<PaidMatch>();
    results->setWon(true);
    world.createObject("End")->addComponent<app::ScreenEndGame>();
    frame();
    EXPECT_EQ(app::UserLeaderboardRow::PreviousStarsValue, 7);
    EXPECT_EQ(player().GetKingdom()->Stars(), 9);
}

}  // namespace
