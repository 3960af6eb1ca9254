// The tutorial steps the player record stores. (The values known so far; the
// tutorial state machines complete the list.)
#pragma once

#include <cstdint>

namespace app {

enum class TUTORIAL_STEP : std::int32_t {
    SELECT_TRUCK = 0,
    COIN_FLIP = 2,
    GAMEPLAY_BASICS = 3,
    GAMEPLAY_TURN_TIMER = 4,
    GAMEPLAY_RECIPE = 5,
    FTUE_REWARD_CHECKPOINT_1 = 6,
    IDLE_GAME_OVERVIEW = 7,
    IDLE_GAME_OVERVIEW_2 = 8,
    IDLE_GAME_OVERVIEW_3 = 9,
    IDLE_GAME_OVERVIEW_4 = 10,
    TRUCK_UPGRADE = 11,
    TRUCK_UPGRADE_2 = -12,
    TRUCK_UPGRADE_3 = 12,
    TRUCK_UPGRADE_4 = 13,
    RECIPE_UPGRADE = 17,
    RECIPE_UPGRADE_2 = 18,
    RECIPE_UPGRADE_3 = 19,
    TRUCK_EQUIP = 20,
    FTUE_REWARD_CHECKPOINT_5 = 27,
    KINGDOM_UNLOCK = 28,
    KINGDOM_2_TUTORIAL = 29,
    KINGDOM_4_TUTORIAL = 30,
};

}  // namespace app
