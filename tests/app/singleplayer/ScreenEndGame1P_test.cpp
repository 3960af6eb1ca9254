// The end of a campaign level from its shipped template: the rating by the
// moves left, kept at its best on the level's node; the winner's coins paid
// once; the next level offered only when it is there to play; Return goes
// to the hub without the kingdom leaderboard.
#include "app/singleplayer/ScreenEndGame1P.h"

#include <gtest/gtest.h>

#include "CampaignFixture.h"
#include "app/common/AppState.h"
#include "app/common/ConstantsApp.h"
#include "app/data/QuestData.h"
#include "app/match/Player.h"
#include "app/quests/QuestTracker.h"
#include "app/singleplayer/ScreenSinglePlayerTransition.h"
#include "app/ui/ads/ScreenAdvertisementMock.h"
#include "app/ui/quests/DisplayQuest.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace {

struct LevelStarsCase {
    bool won;
    int left, perTurn, stars;
};

// A match with no moves per turn divided by zero.
TEST(ScreenEndGame1PStars, RatedByTheShareOfMovesLeft) {
    const LevelStarsCase cases[] = {{true, 12, 30, 3}, {true, 9, 30, 2},   {true, 7, 30, 1},
                                    {true, 30, 30, 3}, {false, 30, 30, 0}, {true, 5, 0, 1},
                                    {false, 0, 0, 0}};
    for (const LevelStarsCase& c : cases)
        EXPECT_EQ(app::ScreenEndGame1P::CalculateLevelStars(c.won, c.left, c.perTurn), c.stars)
            << c.won << " " << c.left << "/" << c.perTurn;
}

class ScreenEndGame1PTest : public test::CampaignFixture {
protected:
    ScreenEndGame1PTest() {
        save = &city(0, 3, {1, 2, 3});
        player().setLunchBreakCityID(0);
        app::ConstantsApp::singlePlayerZoneId = 1;
    }
    ~ScreenEndGame1PTest() override {
        app::ScreenSinglePlayerTransition::LocalPlayer.reset();
        app::AppState::isSinglePlayerFlow = false;
        app::ScreenAdvertisementMock::eventDispatchAdvertisementReward.clear();
    }
    app::ScreenEndGame1P* finish(bool won, int left) {
        auto local = std::make_shared<app::Player>(true);
        local->ResetTurn(30);
        local->setMoveActionsAvailable(left);
        local->setDidWin(won);
        app::ScreenSinglePlayerTransition::LocalPlayer = local;
        // As the board records it before the end screen opens.
        save->ZoneNodes()[static_cast<std::size_t>(app::ConstantsApp::singlePlayerZoneId - 1)]
            .SetNodeClearedState(won, 0, 25);
        return open<app::ScreenEndGame1P>("EndGame1PScreen");
    }

    app::SinglePlayerCitySaveData* save = nullptr;
};

TEST_F(ScreenEndGame1PTest, AWinIsRatedPaidOnceAndOffersTheNextLevel) {
    const int coins = player().Coins();
    auto* end = finish(true, 12);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->LikesEarned(), 3);
    EXPECT_EQ(save->ZoneNodes()[0].NumStars, 3);
    EXPECT_EQ(save->TotalGamesPlayed(), 1);
    EXPECT_TRUE(end->OffersNextLevel());
    end->OnClickSkipAnimationStep();
    end->OnClickSkipAnimationStep();
    seconds(4);
    EXPECT_TRUE(end->RevealDone());
    EXPECT_EQ(player().Coins(), coins + end->CoinsEarned());
    EXPECT_GT(end->CoinsEarned(), 0);
    end->OnClickNextLevel1P();
    EXPECT_EQ(app::ConstantsApp::singlePlayerZoneId, 2);
    EXPECT_TRUE(app::ScreenSinglePlayerTransition::TransitionFromGameplay);
    EXPECT_EQ(count(app::FLOW::SINGLE_PLAYER_PLAY_FROM_GAMEPLAY), 1);
    app::ScreenSinglePlayerTransition::TransitionFromGameplay = false;
}

TEST_F(ScreenEndGame1PTest, AReplayNeverLowersTheBestRating) {
    save->ZoneNodes()[0].NumStars = 3;
    auto* end = finish(true, 2);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->LikesEarned(), 1);
    EXPECT_EQ(save->ZoneNodes()[0].NumStars, 3);
}

TEST_F(ScreenEndGame1PTest, ALossPaysNothingAndOffersNoNextLevel) {
    const int coins = player().Coins();
    auto* end = finish(false, 0);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->LikesEarned(), 0);
    EXPECT_FALSE(end->OffersNextLevel());
    seconds(4);
    EXPECT_EQ(player().Coins(), coins);
    end->OnClickNextLevel1P();
    EXPECT_EQ(count(app::FLOW::SINGLE_PLAYER_PLAY_FROM_GAMEPLAY), 0);
}

TEST_F(ScreenEndGame1PTest, TheCitysLastLevelOffersNoNextLevel) {
    app::ConstantsApp::singlePlayerZoneId = 3;
    auto* end = finish(true, 12);
    ASSERT_NE(end, nullptr);
    EXPECT_FALSE(end->OffersNextLevel());
}

// Continue used to open the kingdom leaderboard and its rewards after a
// campaign level.
TEST_F(ScreenEndGame1PTest, ReturnGoesToTheHubOnceWithoutTheLeaderboard) {
    auto* end = finish(true, 12);
    ASSERT_NE(end, nullptr);
    seconds(4);
    end->OnClickReturnToChallenge();
    end->OnClickReturnToChallenge();
    frame();
    EXPECT_EQ(count(app::FLOW::END_GAME_RETURN), 1);
    EXPECT_EQ(count(app::FLOW::END_GAME_CLOSE), 0);
    EXPECT_EQ(count(app::FLOW::LEADERBOARD_OPEN), 0);
}

// Continue went through END_GAME_CLOSE, which opens the kingdom leaderboard
// and hands out its tier rewards again after a campaign level.
TEST_F(ScreenEndGame1PTest, ContinueGoesToTheHubWithoutTheKingdomLeaderboard) {
    auto* end = finish(true, 12);
    ASSERT_NE(end, nullptr);
    seconds(4);
    end->OnClickContinue();
    end->OnClickContinue();
    frame();
    EXPECT_EQ(count(app::FLOW::END_GAME_RETURN), 1);
    EXPECT_EQ(count(app::FLOW::END_GAME_CLOSE), 0);
    EXPECT_EQ(count(app::FLOW::LEADERBOARD_OPEN), 0);
}

TEST_F(ScreenEndGame1PTest, TheCoinsArePaidAsTheyLandOrWhenHurried) {
    const int coins = player().Coins();
    auto* end = finish(true, 12);
    ASSERT_NE(end, nullptr);
    seconds(2);
    EXPECT_FALSE(end->RevealDone());
    EXPECT_EQ(player().Coins(), coins) << "not before the reveal";
    end->OnClickSkipAnimationStep();  // the title: straight to the reveal
    EXPECT_FALSE(end->RevealDone());
    end->OnClickSkipAnimationStep();  // the reveal, before the coins flew
    EXPECT_TRUE(end->RevealDone());
    EXPECT_EQ(player().Coins(), coins + end->CoinsEarned());
    end->OnClickSkipAnimationStep();
    seconds(3);
    EXPECT_EQ(player().Coins(), coins + end->CoinsEarned()) << "paid once";
}

// A video finished for another screen claimed "rewards doubled" here and
// paid nothing; the screen's own video paid nothing more either.
TEST_F(ScreenEndGame1PTest, OnlyItsOwnVideoDoublesTheCoinsAndOnlyOnce) {
    const int coins = player().Coins();
    auto* end = finish(true, 12);
    ASSERT_NE(end, nullptr);
    seconds(8);
    ASSERT_TRUE(end->RevealDone());
    const int won = end->CoinsEarned();
    ASSERT_GT(won, 0);
    ASSERT_NE(end->earnButton, nullptr);
    EXPECT_TRUE(end->earnButton->gameObject().activeSelf());
    app::ScreenAdvertisementMock::eventDispatchAdvertisementReward.raise();
    EXPECT_EQ(player().Coins(), coins + won);
    EXPECT_EQ(count(app::FLOW::PROMPT_CONTINUE_OPEN), 0);
    EXPECT_FALSE(end->BonusRewardClaimed());
    end->OnClickEarn();
    EXPECT_EQ(count(app::FLOW::ADVERTISEMENT_OPEN), 1);
    app::ScreenAdvertisementMock::eventDispatchAdvertisementReward.raise();
    app::ScreenAdvertisementMock::eventDispatchAdvertisementReward.raise();
    EXPECT_EQ(player().Coins(), coins + 2 * won);
    EXPECT_EQ(end->CoinsEarned(), 2 * won);
    EXPECT_EQ(count(app::FLOW::PROMPT_CONTINUE_OPEN), 1);
    EXPECT_TRUE(end->BonusRewardClaimed());
    EXPECT_FALSE(end->earnButton->gameObject().activeSelf());
    end->OnClickEarn();
    EXPECT_EQ(count(app::FLOW::ADVERTISEMENT_OPEN), 1) << "no second video";
}

TEST_F(ScreenEndGame1PTest, ALostLevelOffersNoVideo) {
    auto* end = finish(false, 0);
    ASSERT_NE(end, nullptr);
    seconds(4);
    ASSERT_TRUE(end->RevealDone());
    ASSERT_NE(end->earnButton, nullptr);
    EXPECT_FALSE(end->earnButton->gameObject().activeSelf());
    end->OnClickEarn();
    EXPECT_EQ(count(app::FLOW::ADVERTISEMENT_OPEN), 0);
}

// After the experience: the quest that moved during the level pops up,
// once; a claimed one and one that did not move do not.
TEST_F(ScreenEndGame1PTest, OnlyTheQuestThatMovedPopsUp) {
    std::vector<int> ids;
    for (const auto& [id, quest] : app::Database::Quests())
        if (ids.size() < 3) ids.push_back(id);
    ASSERT_EQ(ids.size(), 3u);
    player().setQuestIDs(ids);
    player().GetQuestData(ids[1]).setClaimed(true);
    auto* quests = world->createObject("Quests")->addComponent<app::QuestTracker>();
    quests->BeginTrackQuestInitValues();
    player().GetQuestData(ids[0]).setProgressTracker(
        player().GetQuestData(ids[0]).ProgressTracker() + 2);
    player().GetQuestData(ids[1]).setProgressTracker(5);
    auto* end = finish(true, 12);
    ASSERT_NE(end, nullptr);
    ASSERT_NE(end->questCard, nullptr);
    seconds(8);  // the reveal; no currency bar here, so the quests follow it
    ASSERT_TRUE(end->RevealDone());
    seconds(8);
    EXPECT_EQ(end->QuestCardsShown(), 1);
    EXPECT_FALSE(end->questCard->gameObject().activeSelf()) << "shown and gone again";
}

}  // namespace
