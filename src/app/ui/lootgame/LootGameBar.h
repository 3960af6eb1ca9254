// The loot game's fill bar as numbers: how one frame grows it, how it wraps,
// which reward tiers a fill has reached, what the next run costs and where
// it starts.
//
// The bar grows by speed x (frame time + fill x frame time / (1/60 s)), so
// the fuller it is the faster it runs; the fill term is weighed by the
// frame's share of a 60 fps frame, so the bar runs as fast at any frame rate
// (and stands still while game time is frozen). Past the top it shows full
// for one frame, then wraps to the overshoot, never below the floor of a
// retry.
#pragma once

#include <vector>

namespace app::lootgame {

constexpr float kReferenceFrameSeconds = 1.0f / 60.0f;

// The fill after one frame of `dt` seconds of game time.
float StepFill(float pctFilled, float basePct, float speedMultiplier, float dt);

// Tiers reached: thresholds counted from the first while the fill is at or
// above them.
int TierAchieved(float pctFilled, const std::vector<float>& thresholds);

// Where a retry starts: the threshold of the highest tier reached, and the
// bottom of the bar when none was.
float RestartFill(int tiersReached, const std::vector<float>& thresholds);

// The diamonds of the next run: 5, 10, 15 ... for the default multiplier.
int TryAgainPrice(int numTries, int multiplier);

}  // namespace app::lootgame
