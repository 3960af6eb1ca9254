#include "app/ui/lootgame/LootGameBar.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace app::lootgame {

float StepFill(float pctFilled, float basePct, float speedMultiplier, float dt) {
    const float add = speedMultiplier * (dt + pctFilled * (dt / kReferenceFrameSeconds));
    const float next = pctFilled + add;
    if (next <= 1.0f) return next;
    // Full for one frame before wrapping, so a stop at the top pays every tier.
    if (pctFilled != 1.0f) return 1.0f;
    const float wrapped = next - std::floor(next);
    return std::clamp(wrapped, std::min(basePct, 1.0f), 1.0f);
}

int TierAchieved(float pctFilled, const std::vector<float>& thresholds) {
    int tiers = 0;
    for (float threshold : thresholds) {
        if (pctFilled < threshold) break;
        ++tiers;
    }
    return tiers;
}

float RestartFill(int tiersReached, const std::vector<float>& thresholds) {
    // No tier reached: there is no threshold below the first to start from.
    if (tiersReached <= 0 || thresholds.empty()) return 0.0f;
    const auto index = static_cast<std::size_t>(
        std::min<int>(tiersReached, static_cast<int>(thresholds.size())) - 1);
    return thresholds[index];
}

int TryAgainPrice(int numTries, int multiplier) {
    const long long price = static_cast<long long>(numTries) * multiplier;
    return static_cast<int>(std::clamp<long long>(price, 0, INT_MAX));
}

}  // namespace app::lootgame
