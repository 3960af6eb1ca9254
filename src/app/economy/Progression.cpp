/*
 * Computes the experience a level needs, how full the bar is and the reward for a new level, from
 * the arguments alone.
 */
#include "app/economy/Progression.h"

#include <algorithm>
#include <cmath>

namespace app::economy {

float ExpNeeded(int level) {
    const int l = std::max(level, 1);
    const float tenth = static_cast<float>(l) / 10.0f;
    const float power = std::pow(10.0f, tenth);
    // Level 9 needs about 7864, level 10 only 10 x (1 + 0) x 100 = 1000.
    return power * (tenth + static_cast<float>(l % 10)) * 100.0f;
}

float ExpFill(float exp, int level) {
    const float needed = ExpNeeded(level);
    if (!(needed > 0) || !(exp > 0)) return 0;
    return std::min(exp / needed, 1.0f);
}

LevelReward LevelUpReward(int newLevel) {
    if (newLevel % 5 == 0) return {REWARD_TYPE::DIAMOND, 5};
    return {REWARD_TYPE::COIN, 100};
}

}  // namespace app::economy
