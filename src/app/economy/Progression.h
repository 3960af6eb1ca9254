// The player's level curve and the reward each new level brings, as the
// currency bar applies them when its experience bar fills.
#pragma once

#include "app/data/RewardData.h"

namespace app::economy {

// Experience a level needs: 10^(L/10) x (L/10 + L mod 10) x 100 in 32-bit
// floats, so the need falls back at each multiple of ten. Levels below 1
// read as 1.
float ExpNeeded(int level);

// How full the bar is, 0 to 1.
float ExpFill(float exp, int level);

// The milestone reward of reaching `newLevel`: 5 diamonds on every fifth
// level, 100 coins on the others.
struct LevelReward {
    REWARD_TYPE type = REWARD_TYPE::COIN;
    int amount = 0;
};
LevelReward LevelUpReward(int newLevel);

}  // namespace app::economy
