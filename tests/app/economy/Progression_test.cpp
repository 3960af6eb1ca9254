/*
 * Pins the experience a level needs, how full the level bar is and what a new level pays. The fill
 * is the experience held divided by the need of that level, kept between 0 and 1.
 */
#include "app/economy/Progression.h"

#include <gtest/gtest.h>

namespace {

using namespace app::economy;

TEST(ProgressionTest, ExperienceNeededPerLevel) {
    // The need does not rise all the way: level 9 asks for 7863.85 and level 10 for 1000. Levels
    // below 1 count as level 1.
    const std::pair<int, float> cases[] = {
        {1, 138.48f},   {2, 348.68f},   {5, 1739.25f}, {9, 7863.85f}, {10, 1000.0f},
        {11, 2643.74f}, {20, 20000.0f}, {0, 138.48f},  {-4, 138.48f},
    };
    for (const auto& [level, need] : cases)
        EXPECT_NEAR(ExpNeeded(level), need, 0.05f) << level;
}

TEST(ProgressionTest, TheFillIsCappedAtFull) {
    EXPECT_FLOAT_EQ(ExpFill(0, 1), 0.0f);
    // 69.24 is half of the 138.48 that level 1 needs.
    EXPECT_NEAR(ExpFill(69.24f, 1), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(ExpFill(200, 1), 1.0f);
    EXPECT_FLOAT_EQ(ExpFill(-5, 3), 0.0f);
}

TEST(ProgressionTest, EveryFifthLevelPaysDiamondsTheOthersCoins) {
    struct Case {
        int level;
        app::REWARD_TYPE type;
        int amount;
    };
    // Only the kind of reward depends on the level; the amounts stay at 5 diamonds or 100 coins,
    // even at level 99.
    const Case cases[] = {
        {2, app::REWARD_TYPE::COIN, 100},   {4, app::REWARD_TYPE::COIN, 100},
        {5, app::REWARD_TYPE::DIAMOND, 5},  {6, app::REWARD_TYPE::COIN, 100},
        {10, app::REWARD_TYPE::DIAMOND, 5}, {15, app::REWARD_TYPE::DIAMOND, 5},
        {99, app::REWARD_TYPE::COIN, 100},
    };
    for (const Case& c : cases) {
        const LevelReward reward = LevelUpReward(c.level);
        EXPECT_EQ(reward.type, c.type) << c.level;
        EXPECT_EQ(reward.amount, c.amount) << c.level;
    }
}

}  // namespace
