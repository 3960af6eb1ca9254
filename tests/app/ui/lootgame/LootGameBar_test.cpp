// The loot game's bar as numbers: the tiers a fill reaches, the retry
// prices and starts, and how the bar grows and wraps at any frame rate.
#include "app/ui/lootgame/LootGameBar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

using namespace app::lootgame;

const std::vector<float> kBarThresholds = {0.25f, 0.5f, 0.75f};

TEST(LootGameBar, TiersReachedCountFromTheFirstThresholdAtOrAbove) {
    struct Case {
        float pct;
        int tiers;
    };
    const Case cases[] = {{0.0f, 0},  {0.2499f, 0}, {0.25f, 1}, {0.6f, 2},
                          {0.75f, 3}, {1.0f, 3},    {0.5f, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(TierAchieved(c.pct, kBarThresholds), c.tiers) << "fill " << c.pct;
    EXPECT_EQ(TierAchieved(1.0f, {}), 0);
}

TEST(LootGameBar, EachRetryCostsOneMoreMultiple) {
    const int prices[][3] = {{1, 5, 5}, {2, 5, 10}, {3, 5, 15}, {4, 3, 12}, {0, 5, 0}};
    for (const auto& p : prices)
        EXPECT_EQ(TryAgainPrice(p[0], p[1]), p[2]) << "try " << p[0];
    EXPECT_EQ(TryAgainPrice(INT_MAX, 5), INT_MAX);
}

TEST(LootGameBar, ARetryStartsAtTheHighestTierReachedOrAtTheBottom) {
    EXPECT_EQ(RestartFill(0, kBarThresholds), 0.0f);  // no tier: nothing below the first
    EXPECT_EQ(RestartFill(1, kBarThresholds), 0.25f);
    EXPECT_EQ(RestartFill(3, kBarThresholds), 0.75f);
    EXPECT_EQ(RestartFill(2, {}), 0.0f);
}

TEST(LootGameBar, ShowsFullForOneFrameThenWrapsNeverBelowTheFloor) {
    const float dt = kReferenceFrameSeconds;
    EXPECT_EQ(StepFill(0.99f, 0.0f, 0.02f, dt), 1.0f);
    const float wrapped = StepFill(1.0f, 0.0f, 0.02f, dt);
    EXPECT_GT(wrapped, 0.0f);
    EXPECT_LT(wrapped, 0.1f);
    EXPECT_EQ(StepFill(1.0f, 0.5f, 0.02f, dt), 0.5f);
    EXPECT_EQ(StepFill(0.3f, 0.0f, 0.02f, 0.0f), 0.3f);  // frozen game time holds it
    // Fuller runs faster.
    EXPECT_GT(StepFill(0.8f, 0, 0.02f, dt) - 0.8f, StepFill(0.2f, 0, 0.02f, dt) - 0.2f);
}

// The time to fill from the bottom, stepped at `fps`.
double secondsToFill(int fps) {
    float pct = 0;
    int frames = 0;
    while (pct < 1.0f && frames < 100000) {
        pct = StepFill(pct, 0, 0.02f, 1.0f / static_cast<float>(fps));
        ++frames;
    }
    return static_cast<double>(frames) / fps;
}

TEST(LootGameBar, RunsAsFastAtAnyFrameRate) {
    const double at60 = secondsToFill(60);
    EXPECT_GT(at60, 2.5);
    EXPECT_LT(at60, 4.5);
    for (int fps : {30, 120, 144})
        EXPECT_NEAR(secondsToFill(fps), at60, 0.15 * at60) << fps << " fps";
}

}  // namespace
