// The promotional codes the game knows and what each pays. A promo code is
// checked against the player's account (one claim per player), so it goes
// to the promo path with the user id; every other code is a coupon.
// Lookups are by the upper-cased code, so "grubblefriend" is a promo too.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "app/data/RewardData.h"

namespace app {

struct PromoReward {
    REWARD_TYPE type = REWARD_TYPE::COIN;
    int value = 0;
    bool operator==(const PromoReward&) const = default;
};

// ASCII letters upper-cased; everything else as it is.
std::string upperCode(std::string_view code);

const std::map<std::string, PromoReward>& promoCodes();
std::optional<PromoReward> findPromo(std::string_view code);

}  // namespace app
