// One reward record: its kind, picture and its value as text (Data[0], an
// amount or an item id), as the static data holds it; and its grant.
//
// Currency amounts (coins, diamonds, seasonings, sauce) scale by the
// progression factor of the player's current campaign city. The grant
// happens once per run (WasAwarded lives in memory only) and saves locally.
//
// A kingdom or city reward unlocks it; a seasoning reward adds the scaled
// amount of the seasoning Data[1] names (else of the first one the current
// kingdom's idle run costs; see RewardGrants.h).
//
// A record that cannot grant anything (a broken value, an item id outside
// its manifest, an unknown kind) logs why,
// grants nothing and stays not awarded, so no item or currency comes from a
// slip in the data and a later fix of the data still pays.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/fields.h"

namespace app {

class Database;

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

// "COIN", "DIAMOND" ...; the number for a kind this build does not know.
std::string rewardTypeName(REWARD_TYPE type);

struct RewardData {
    static constexpr const char* kCurrencyUndefined =
        "Currency value (Data[0]) was not defined in the reward data.";
    static constexpr const char* kCurrencyFormat =
        "Currency value for the reward was not in the correct format.";
    static constexpr const char* kItemUndefined =
        "Item index (Data[0]) was not defined correctly in the reward data.";
    static constexpr const char* kItemFormat =
        "Item index for the reward was not in the correct format.";

    REWARD_TYPE Type = REWARD_TYPE::COIN;
    std::string Image;  // sprite path
    std::vector<std::string> Data;
    bool WasAwarded = false;  // not saved

    ENG_FIELDS(Type, Image, Data)

    // Copies kind, picture and value; WasAwarded is left as it is.
    void Initialize(const RewardData& pRewardTemplate);
    void Initialize(REWARD_TYPE pType, std::string pImage, std::vector<std::string> pData);

    // The scaled amount of a currency reward, the plain value of an item
    // reward; 0 (with an error line) when Data[0] is missing or broken.
    int ParsedNumCurrency() const;
    // The item id of a truck, outfit or recipe reward checked against its
    // manifest; 0 (with an error line) when it is missing or out of range,
    // for the screens that only show it: the grant itself refuses it.
    int ParsedItemIndex() const;
    bool RewardIsCurrency() const;

    // Grants once, then saves locally through `database` (none: not saved).
    // True when something was granted.
    bool DoAward(Database* database);
};

}  // namespace app
