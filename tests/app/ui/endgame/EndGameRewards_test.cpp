// The two-player match's rewards: a win, a loss, a rematch, the diamond
// cadence, the kingdom factor and the streak; the rewarded video's pass
// credits the first pass's amounts once more, once.
#include "app/ui/endgame/EndGameRewards.h"

#include <gtest/gtest.h>

#include "app/data/save/CollectionFixture.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/PlayerData.h"

namespace {

using app::EndGameMatchFacts;
using app::EndGameRewards;
using app::EndGameRewardSettings;
using app::SeasoningTileType;

// Starts from a known purse and from a tutorial step at which win streaks count, as the last test
// confirms. EndGameRewards keeps one match's figures, while wins, stars and the streak live in the
// player's save and carry over between matches.
class EndGameRewardsTest : public test::CollectionFixture {
protected:
    EndGameRewardsTest() {
        player().setCoins(100);
        player().setTutorialStep(app::TUTORIAL_STEP::KINGDOM_UNLOCK);
    }
    // The player must have a current kingdom, as the pointer is dereferenced unchecked.
    app::KingdomSaveData& kingdom() { return *player().GetKingdom(); }
    int seasoning(SeasoningTileType type) { return player().GetSeasoningCount(type); }
};

TEST_F(EndGameRewardsTest, TheWorkedWinIsCreditedAtOnceAndTheVideoCreditsItAgain) {
    kingdom().setWins(3);
    EndGameMatchFacts facts;
    facts.won = true;
    facts.seasoningTypes = {SeasoningTileType::Ketchup};
    // Ketchup is the match's own seasoning, so its 4 collected become 5 earned. Basil is not among
    // the match's types and is credited as the plain 2.
    facts.collected = {{SeasoningTileType::Ketchup, 4}, {SeasoningTileType::Basil, 2}};
    EndGameRewards rewards;
    rewards.FirstPass(facts, EndGameRewardSettings{}, player());
    EXPECT_EQ(rewards.numSeasoningEarned, 5);
    EXPECT_EQ(rewards.coinsEarned, 50);
    EXPECT_EQ(rewards.diamondsEarned, 1) << "3 wins before: 3 mod 3 is 0";
    EXPECT_EQ(rewards.starsShown, 2);
    EXPECT_EQ(rewards.seasoningsCollected, 5);
    // Credited now, not when an icon lands.
    EXPECT_EQ(player().Coins(), 150);
    EXPECT_EQ(seasoning(SeasoningTileType::Ketchup), 5);
    EXPECT_EQ(seasoning(SeasoningTileType::Basil), 2);
    EXPECT_EQ(kingdom().Wins(), 4);
    EXPECT_EQ(kingdom().Stars(), 2);
    // Read after the first pass, so the one diamond more checked below is the video's alone.
    const int diamonds = player().Diamonds();

    // The video adds the first pass's amounts again: the 50 coins take the purse from 150 to 200,
    // and the earned figures double. The second call returns false and changes nothing.
    EXPECT_TRUE(rewards.VideoPass(facts, player()));
    EXPECT_FALSE(rewards.VideoPass(facts, player())) << "once";
    EXPECT_EQ(rewards.numSeasoningEarned, 10);
    EXPECT_EQ(rewards.coinsEarned, 100);
    EXPECT_EQ(rewards.diamondsEarned, 2);
    EXPECT_EQ(rewards.starsShown, 4);
    EXPECT_EQ(player().Coins(), 200);
    EXPECT_EQ(player().Diamonds(), diamonds + 1);
    EXPECT_EQ(seasoning(SeasoningTileType::Ketchup), 10);
    EXPECT_EQ(seasoning(SeasoningTileType::Basil), 4);
    EXPECT_EQ(kingdom().Wins(), 4) << "the video adds no win";
    EXPECT_EQ(kingdom().Stars(), 4);
}

TEST_F(EndGameRewardsTest, PassesByKindOfMatch) {
    // One match and what it pays. The fields from winsBefore to factor are the state and settings
    // going in, and those from coins on are the expected results, which are checked against both
    // the rewards object and the save.
    struct Case {
        const char* what;
        bool won, rematch, wonBefore;
        int winsBefore, cadence;
        float factor;
        int coins, diamonds, stars, winsAfter;
    };
    // A win pays 50 coins and 2 stars, a loss 10 and 1. Winning a rematch after a loss doubles
    // coins and diamonds but not stars; winning one after a win gives 100 coins and 2 + 5 = 7
    // stars. The factor scales the stars: 2 * 1.25 = 2.5 becomes 2, and 2 * 1.75 = 3.5 becomes 4.
    for (const Case& c : {
             Case{"a loss", false, false, false, 0, 3, 1.0f, 10, 0, 1, 0},
             Case{"a loss of a rematch pays as any loss", false, true, true, 2, 3, 1.0f, 10, 0, 1,
                  2},
             Case{"a second win earns no diamonds", true, false, false, 1, 3, 1.0f, 50, 0, 2, 2},
             Case{"the fourth win does", true, false, false, 3, 3, 1.0f, 50, 1, 2, 4},
             Case{"a rematch won after a loss doubles", true, true, false, 0, 3, 1.0f, 100, 2, 2,
                  1},
             Case{"a rematch won after a win adds its bonus", true, true, true, 1, 3, 1.0f, 100, 0,
                  7, 2},
             Case{"factor 1.25: 2.5 stars round to even", true, false, false, 1, 3, 1.25f, 50, 0, 2,
                  2},
             Case{"factor 1.75: 3.5 stars round to even", true, false, false, 1, 3, 1.75f, 50, 0, 4,
                  2},
             // No division by zero: a cadence of 0 pays the first win only.
             Case{"cadence 0, first win", true, false, false, 0, 0, 1.0f, 50, 1, 2, 1},
             Case{"cadence 0, later win", true, false, false, 5, 0, 1.0f, 50, 0, 2, 6},
         }) {
        SCOPED_TRACE(c.what);
        kingdom().setWins(c.winsBefore);
        kingdom().setStars(0);
        // The cases share one player and several wins follow each other, so without this reset the
        // streak bonus would add stars from the third win in a row.
        player().setConsecutiveWins(0);
        player().setCoins(0);
        EndGameMatchFacts facts;
        facts.won = c.won;
        facts.rematch = c.rematch;
        facts.wonPreviousMatch = c.wonBefore;
        EndGameRewardSettings settings;
        settings.numWinsToEarnDiamonds = c.cadence;
        settings.kingdomFactor = c.factor;
        EndGameRewards rewards;
        rewards.FirstPass(facts, settings, player());
        EXPECT_EQ(rewards.coinsEarned, c.coins);
        EXPECT_EQ(player().Coins(), c.coins);
        EXPECT_EQ(rewards.diamondsEarned, c.diamonds);
        EXPECT_EQ(rewards.totalStarsWon, c.stars);
        EXPECT_EQ(kingdom().Stars(), c.stars);
        EXPECT_EQ(kingdom().Wins(), c.winsAfter);
        // No case names a seasoning: a win then reports 0 collected, and a loss reports -1.
        EXPECT_EQ(rewards.seasoningsCollected, c.won ? 0 : -1);
    }
}

TEST_F(EndGameRewardsTest, ALevelWithoutSeasoningsShowsNoneYetCreditsWhatWasCollected) {
    // The seasoning types stay empty, so there is none to show or to earn extra of, but the 3 Mayo
    // still reach the save.
    EndGameMatchFacts facts;
    facts.won = true;
    facts.collected = {{SeasoningTileType::Mayo, 3}};
    EndGameRewards rewards;
    rewards.FirstPass(facts, EndGameRewardSettings{}, player());
    EXPECT_EQ(rewards.ShownSeasoning(), SeasoningTileType::None);
    EXPECT_EQ(rewards.numSeasoningEarned, 0);
    EXPECT_EQ(seasoning(SeasoningTileType::Mayo), 3);
}

TEST_F(EndGameRewardsTest, TheThirdWinInARowEarnsTheStreakBonusAndALossEndsIt) {
    EndGameMatchFacts win;
    win.won = true;
    int stars[3] = {};
    // A fresh rewards object for each match shows that the streak is remembered by the player, not
    // by the object.
    for (int& s : stars) {
        EndGameRewards rewards;
        rewards.FirstPass(win, EndGameRewardSettings{}, player());
        s = rewards.totalStarsWon;
        // s already holds this match's stars, so the streak must be shown exactly when the bonus
        // was paid: 2, 2, then 5.
        EXPECT_EQ(rewards.winStreakShown, s > 2);
    }
    EXPECT_EQ(stars[0], 2);
    EXPECT_EQ(stars[1], 2);
    EXPECT_EQ(stars[2], 5) << "2 + the streak's 3";
    EXPECT_EQ(player().ConsecutiveWins(), 3);
    EndGameRewards loss;
    // Default facts describe a loss, which sets the streak back to 0.
    loss.FirstPass(EndGameMatchFacts{}, EndGameRewardSettings{}, player());
    EXPECT_EQ(player().ConsecutiveWins(), 0);
}

TEST_F(EndGameRewardsTest, NoStreakDuringTheFirstKingdomsRewardCheckpoints) {
    // A streak of 5 is well over the threshold of 3, so only the tutorial step and the kingdom can
    // switch the bonus off.
    player().setConsecutiveWins(5);
    for (app::TUTORIAL_STEP step :
         {app::TUTORIAL_STEP::FTUE_REWARD_CHECKPOINT_1, app::TUTORIAL_STEP::TRUCK_EQUIP,
          app::TUTORIAL_STEP::FTUE_REWARD_CHECKPOINT_5}) {
        player().setTutorialStep(step);
        // At these steps the streak is off in kingdom 0 and on in others; the expected value
        // follows the kingdom the player is really in.
        EXPECT_EQ(EndGameRewards::WinStreakEnabled(player(), 3), player().KingdomID() != 0);
    }
    player().setTutorialStep(app::TUTORIAL_STEP::KINGDOM_UNLOCK);
    EXPECT_TRUE(EndGameRewards::WinStreakEnabled(player(), 3));
}

}  // namespace
