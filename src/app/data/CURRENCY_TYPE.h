// What a purchase prompt is asked to pay for; kept under the Cloud key
// "currency_type" by the screen that opens the prompt.
#pragma once

#include <cstdint>

namespace app {

enum class CURRENCY_TYPE : std::int32_t {
    DIAMOND = 0,
    COIN = 1,
    SEASONING = 2,
    SAUCE = 3,
    TIME = 4,  // finishing an idle run now
    SINGLE_PLAYER_REPLAY = 5,
    SINGLE_PLAYER_CITY_UNLOCK = 6,
    SINGLE_PLAYER_TURNS = 7,
};

}  // namespace app
