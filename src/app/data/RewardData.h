// One reward record as the static data holds it: its kind, picture and its
// value as text (Data[0], an amount or an item id). Granting, scaling and
// the parsed values belong to the reward screens.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/fields.h"

namespace app {

enum class REWARD_TYPE : std::int32_t {
    COIN = 0,
    DIAMOND = 1,
    TRUCK = 2,
    OUTFIT = 3,
    FOODMOJI = 4,
    RECIPE = 5,
    KINGDOM = 6,
    CITY = 7,
    SEASONING = 8,
    SAUCE = 9,
};

struct RewardData {
    REWARD_TYPE Type = REWARD_TYPE::COIN;
    std::string Image;  // sprite path
    std::vector<std::string> Data;

    ENG_FIELDS(Type, Image, Data)
};

}  // namespace app
