// Keys of the pw::Cloud blackboard used by the game's screens.
#pragma once

namespace app {

struct CLOUD {
    // object: the CURRENCY_TYPE a purchase prompt is about
    static constexpr const char* CURRENCY_TYPE = "currency_type";
    // int: kingdom id of the idle run being paid for, -1 for none
    static constexpr const char* INT_WORLD_ID = "int_world_id";
    // int: coins still missing for the purchase
    static constexpr const char* INT_REMAINING_COINS_NEEDED = "int_remaining_coins_needed";
    // object: the AD_REWARD_TYPE of the rewarded video about to play
    static constexpr const char* AD_REWARD_TYPE = "ad_reward_type";
    // bool: equipped recipes stay enabled; always false in practice
    static constexpr const char* BOOL_ALWAYS_ENABLE_RECIPES = "bool_always_enable_recipes";
};

}  // namespace app
