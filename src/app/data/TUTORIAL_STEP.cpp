/*
 * Turns a tutorial step into readable text from a table indexed by the step's saved number, with a
 * plain number for values that have no name.
 */
#include "app/data/TUTORIAL_STEP.h"

#include <array>
#include <string_view>

namespace app {

std::string tutorialStepName(TUTORIAL_STEP step) {
    // Position is the enum value, 0 to 30, so a new step must go in at its own number.
    // TRUCK_UPGRADE_2 is left out because its value is -12; TRUCK_UPGRADE_3 follows TRUCK_UPGRADE
    // at 12.
    static constexpr std::array<std::string_view, 31> kStepNames = {
        "SELECT_TRUCK",
        "FIND_MATCH",
        "COIN_FLIP",
        "GAMEPLAY_BASICS",
        "GAMEPLAY_TURN_TIMER",
        "GAMEPLAY_RECIPE",
        "FTUE_REWARD_CHECKPOINT_1",
        "IDLE_GAME_OVERVIEW",
        "IDLE_GAME_OVERVIEW_2",
        "IDLE_GAME_OVERVIEW_3",
        "IDLE_GAME_OVERVIEW_4",
        "TRUCK_UPGRADE",
        "TRUCK_UPGRADE_3",
        "TRUCK_UPGRADE_4",
        "TRUCK_UPGRADE_5",
        "TRUCK_UPGRADE_6",
        "TRUCK_UPGRADE_7",
        "RECIPE_UPGRADE",
        "RECIPE_UPGRADE_2",
        "RECIPE_UPGRADE_3",
        "TRUCK_EQUIP",
        "TRUCK_EQUIP_2",
        "TRUCK_EQUIP_3",
        "TRUCK_EQUIP_4",
        "TRUCK_EQUIP_5",
        "RECIPE_EQUIP",
        "RECIPE_EQUIP_2",
        "FTUE_REWARD_CHECKPOINT_5",
        "KINGDOM_UNLOCK",
        "KINGDOM_2_TUTORIAL",
        "KINGDOM_4_TUTORIAL",
    };
    const int value = static_cast<int>(step);
    if (step == TUTORIAL_STEP::TRUCK_UPGRADE_2) return "TRUCK_UPGRADE_2";
    if (value >= 0 && value < static_cast<int>(kStepNames.size()))
        return std::string(kStepNames[static_cast<std::size_t>(value)]);
    // The finished script's value 31 therefore comes out as "31".
    return std::to_string(value);
}

}  // namespace app
