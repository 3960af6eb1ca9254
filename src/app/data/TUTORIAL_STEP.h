// The tutorial steps the player record stores (the saved numbers). The
// script runs them in value order; TRUCK_UPGRADE_2 lies outside it and no
// step moves to it. One past KINGDOM_4_TUTORIAL (31) means the script is over.
#pragma once

#include <cstdint>
#include <string>

namespace app {

enum class TUTORIAL_STEP : std::int32_t {
    SELECT_TRUCK = 0,
    FIND_MATCH = 1,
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
    TRUCK_UPGRADE_5 = 14,
    TRUCK_UPGRADE_6 = 15,
    TRUCK_UPGRADE_7 = 16,
    RECIPE_UPGRADE = 17,
    RECIPE_UPGRADE_2 = 18,
    RECIPE_UPGRADE_3 = 19,
    TRUCK_EQUIP = 20,
    TRUCK_EQUIP_2 = 21,
    TRUCK_EQUIP_3 = 22,
    TRUCK_EQUIP_4 = 23,
    TRUCK_EQUIP_5 = 24,
    RECIPE_EQUIP = 25,
    RECIPE_EQUIP_2 = 26,
    FTUE_REWARD_CHECKPOINT_5 = 27,
    KINGDOM_UNLOCK = 28,
    KINGDOM_2_TUTORIAL = 29,
    KINGDOM_4_TUTORIAL = 30,
};

// The member's name ("COIN_FLIP"); the number for a value past the list.
std::string tutorialStepName(TUTORIAL_STEP step);

}  // namespace app
