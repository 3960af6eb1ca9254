/*
 * Turns a reward record's text into a checked number and pays it out to the player's saves.
 * DoAward is the way in: it refuses a repeated or unknown reward, marks the record, and lets grant
 * choose the payout by kind. Currency kinds go through currencyAmount, which scales by the current
 * city, and item kinds through itemIndex, which checks the id. The Parsed methods use the same two
 * helpers, so screens and grants work from the same rules. A failed step logs its reason and comes
 * back as an empty optional or false, which leaves the reward open for a later try.
 */
#include "app/data/RewardData.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "app/data/Database.h"
#include "app/data/FoodmojiData.h"
#include "app/data/OutfitData.h"
#include "app/data/RecipeData.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/RewardGrants.h"
#include "app/data/Scaling.h"
#include "app/data/TruckData.h"
#include "app/data/save/FoodmojiSaveData.h"
#include "app/data/save/InventoryData.h"
#include "app/data/save/OutfitSaveData.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/RecipeSaveData.h"
#include "app/data/save/TruckSaveData.h"
#include "engine/log.h"

namespace app {

namespace {

// Missing and malformed values are kept apart so that each can be logged with its own line.
enum class Parse { Ok, Missing, Format };

// Only the first entry is read, and the whole text must be one decimal 32-bit number: "12", "+12"
// and "-3" pass, while "12.5", " 12" and "99999999999" give Format. The caller must check the
// result before using value, since "12.5" leaves 12 in it.
Parse parseValue(const std::vector<std::string>& data, std::int32_t& value) {
    if (data.empty()) return Parse::Missing;
    const std::string& text = data.front();
    const char* begin = text.data();
    const char* end = begin + text.size();
    // std::from_chars accepts a leading minus but not a plus, so the plus is skipped by hand.
    if (begin != end && *begin == '+') ++begin;  // a sign in front is a number too
    const auto [stop, error] = std::from_chars(begin, end, value);
    // The three tests catch different inputs: an empty text or a lone "+", a text that is no
    // number or overflows, and characters left over after the number.
    if (begin == end || error != std::errc() || stop != end) return Parse::Format;
    return Parse::Ok;
}

// These are the kinds whose amount is scaled. Seasoning counts here, although RewardIsCurrency
// leaves it out.
bool isCurrencyKind(REWARD_TYPE type) {
    switch (type) {
        case REWARD_TYPE::COIN:
        case REWARD_TYPE::DIAMOND:
        case REWARD_TYPE::SEASONING:
        case REWARD_TYPE::SAUCE:
            return true;
        default:
            return false;
    }
}

// The kind may hold a number outside the enum, so it is tested as a range. This relies on COIN
// being the lowest value, SAUCE the highest, and no gaps between them; a kind added after SAUCE is
// refused until the upper bound moves.
bool isKnownKind(REWARD_TYPE type) {
    const auto value = static_cast<std::int32_t>(type);
    return value >= static_cast<std::int32_t>(REWARD_TYPE::COIN) &&
           value <= static_cast<std::int32_t>(REWARD_TYPE::SAUCE);
}

// The manifest size an item id must stay below; -1 when only its sign is tested.
long long manifestSize(REWARD_TYPE type) {
    // The signed long long lets -1 stand beside real sizes. An empty manifest gives 0, which
    // rejects any id, while -1 turns the upper check off.
    switch (type) {
        case REWARD_TYPE::OUTFIT:
            return static_cast<long long>(Database::Outfits().size());
        case REWARD_TYPE::RECIPE:
            return static_cast<long long>(Database::Recipes().size());
        case REWARD_TYPE::TRUCK:
            return static_cast<long long>(Database::Trucks().size());
        default:
            return -1;
    }
}

// The reward's value, or nothing with the line for a missing or malformed one.
std::optional<std::int32_t> valueOrLogged(const RewardData& reward, const char* missing,
                                          const char* malformed) {
    std::int32_t value = 0;
    switch (parseValue(reward.Data, value)) {
        case Parse::Missing:
            eng::Log::error(missing);
            return std::nullopt;
        case Parse::Format:
            eng::Log::error(malformed);
            return std::nullopt;
        case Parse::Ok:
            break;
    }
    return value;
}

// The scaled amount, or nothing with the reason logged.
std::optional<int> currencyAmount(const RewardData& reward) {
    const std::optional<std::int32_t> parsed =
        valueOrLogged(reward, RewardData::kCurrencyUndefined, RewardData::kCurrencyFormat);
    if (!parsed) return std::nullopt;
    const std::int32_t value = *parsed;
    // Item kinds leave here with the plain number, so they need neither a loaded player nor a
    // current city.
    if (!isCurrencyKind(reward.Type)) return value;
    Save::PlayerData* player = Database::PlayerData();
    const RemoteSettingsData* settings = Database::RemoteSettingsData();
    // The negative city is turned away here, before the index below is cast to an unsigned type,
    // where it would become a huge number.
    if (!player || !settings || player->LunchBreakCityID() < 0) {
        eng::Log::error("Reward: there is no current campaign city to scale the amount by");
        return std::nullopt;
    }
    const auto& factors = settings->KingdomProgressionScaleFactors();
    const int city = player->LunchBreakCityID();
    // A city beyond the table is refused, not paid unscaled. The line logged is the one for a
    // missing value, so seeing it can also mean the factor table is shorter than the city id
    // needs.
    if (city >= static_cast<int>(factors.size())) {
        eng::Log::error(RewardData::kCurrencyUndefined);
        return std::nullopt;
    }
    return ScaleRounded(value, factors[static_cast<std::size_t>(city)]);
}

// The checked item id, or nothing with the reason logged.
std::optional<int> itemIndex(const RewardData& reward) {
    const std::optional<std::int32_t> parsed =
        valueOrLogged(reward, RewardData::kItemUndefined, RewardData::kItemFormat);
    if (!parsed) return std::nullopt;
    const std::int32_t value = *parsed;
    const long long size = manifestSize(reward.Type);
    // With a manifest of 5 entries, ids 0 to 4 pass and 5 is refused. For foodmojis, kingdoms and
    // cities only the sign is tested here.
    if (value < 0 || (size >= 0 && value >= size)) {
        eng::Log::error(RewardData::kItemUndefined);
        return std::nullopt;
    }
    return value;
}

// Owns the item; false (logged) when the records are not there.
template <class Record>
bool own(Record* record, const char* what, int id) {
    if (!record) {
        eng::Log::error(std::string("Reward: no save record for ") + what + " " +
                        std::to_string(id) + "; nothing granted");
        return false;
    }
    // Ownership held before is not looked at, so an item the player already has still counts as
    // granted.
    record->setOwned(true);
    return true;
}

// The result decides whether the reward stays marked as awarded, so a branch may return true only
// when it has really changed the saves.
bool grant(const RewardData& reward) {
    Save::PlayerData* player = Database::PlayerData();
    InventoryData* inventory = Database::InventoryData();
    if (!player || !inventory) {
        eng::Log::error("Reward: the saves are not loaded; nothing granted");
        return false;
    }
    switch (reward.Type) {
        case REWARD_TYPE::COIN:
        case REWARD_TYPE::DIAMOND:
        case REWARD_TYPE::SAUCE: {
            const std::optional<int> amount = currencyAmount(reward);
            // A zero amount counts as nothing granted, which keeps the reward open and skips the
            // save.
            if (!amount || *amount == 0) return false;
            if (reward.Type == REWARD_TYPE::COIN)
                player->setCoins(AddClamped(player->Coins(), *amount));
            else if (reward.Type == REWARD_TYPE::DIAMOND)
                player->EarnDiamonds(*amount);
            else
                player->setSauce(AddClamped(player->Sauce(), *amount));
            return true;
        }
        case REWARD_TYPE::TRUCK:
        case REWARD_TYPE::OUTFIT:
        case REWARD_TYPE::RECIPE:
        case REWARD_TYPE::FOODMOJI: {
            const std::optional<int> id = itemIndex(reward);
            if (!id) return false;
            if (reward.Type == REWARD_TYPE::TRUCK)
                return own(&inventory->GetTruckData(*id), "truck", *id);
            if (reward.Type == REWARD_TYPE::OUTFIT)
                return own(&inventory->GetOutfitData(*id), "outfit", *id);
            if (reward.Type == REWARD_TYPE::RECIPE)
                return own(&inventory->GetRecipeData(*id), "recipe", *id);
            // itemIndex has no size to check a foodmoji id against, so the id is looked up here
            // before its save record is touched.
            if (!Database::Foodmojis().get(*id)) {
                eng::Log::error(RewardData::kItemUndefined);
                return false;
            }
            return own(&inventory->GetFoodmojiData(*id), "emote", *id);
        }
        case REWARD_TYPE::KINGDOM:
        case REWARD_TYPE::CITY: {
            const std::optional<int> id = itemIndex(reward);
            if (!id) return false;
            // The id is known only to be non-negative at this point; whether anything was granted
            // is decided by the result of the two functions.
            return reward.Type == REWARD_TYPE::KINGDOM ? GrantKingdom(*id) : GrantCity(*id);
        }
        case REWARD_TYPE::SEASONING: {
            const std::optional<int> amount = currencyAmount(reward);
            if (!amount || *amount == 0) return false;
            // Which seasoning is paid is worked out from the record's data only after the amount
            // has proved usable.
            return GrantSeasonings(RewardSeasoning(reward.Data), *amount);
        }
    }
    // The switch has no default, so compilers can warn when a new kind lacks a branch.
    eng::Log::warning("Reward: unknown reward kind " + rewardTypeName(reward.Type) +
                      "; nothing granted");
    return false;
}

}  // namespace

std::string rewardTypeName(REWARD_TYPE type) {
    switch (type) {
        case REWARD_TYPE::COIN:
            return "COIN";
        case REWARD_TYPE::DIAMOND:
            return "DIAMOND";
        case REWARD_TYPE::TRUCK:
            return "TRUCK";
        case REWARD_TYPE::OUTFIT:
            return "OUTFIT";
        case REWARD_TYPE::FOODMOJI:
            return "FOODMOJI";
        case REWARD_TYPE::RECIPE:
            return "RECIPE";
        case REWARD_TYPE::KINGDOM:
            return "KINGDOM";
        case REWARD_TYPE::CITY:
            return "CITY";
        case REWARD_TYPE::SEASONING:
            return "SEASONING";
        case REWARD_TYPE::SAUCE:
            return "SAUCE";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

void RewardData::Initialize(const RewardData& pRewardTemplate) {
    Type = pRewardTemplate.Type;
    Image = pRewardTemplate.Image;
    Data = pRewardTemplate.Data;
}

// The text and the list are taken by value and moved in, so a caller that is done with its own can
// move them here without a copy.
void RewardData::Initialize(REWARD_TYPE pType, std::string pImage, std::vector<std::string> pData) {
    Type = pType;
    Image = std::move(pImage);
    Data = std::move(pData);
}

// A result of 0 may be a real zero or a failure; only the log tells them apart. The city is looked
// up at each call, so a number shown earlier can differ from the amount granted after the player
// has changed city.
int RewardData::ParsedNumCurrency() const {
    return currencyAmount(*this).value_or(0);
}

// 0 is also a valid id, so the result alone does not show that the record was broken.
int RewardData::ParsedItemIndex() const {
    return itemIndex(*this).value_or(0);
}

bool RewardData::RewardIsCurrency() const {
    return Type == REWARD_TYPE::COIN || Type == REWARD_TYPE::DIAMOND || Type == REWARD_TYPE::SAUCE;
}

// The mark, the grant and the save must stay in this order. A false result covers both a reward
// already paid and one that could not be paid; WasAwarded tells the two apart.
bool RewardData::DoAward(Database* database) {
    if (WasAwarded) return false;
    if (!isKnownKind(Type)) {
        eng::Log::warning("Reward: unknown reward kind " + rewardTypeName(Type) +
                          "; nothing granted");
        return false;
    }
    // Marked first: the balance events below may reach a listener that
    // asks for this reward again.
    WasAwarded = true;
    // The mark is taken back on failure, or a reward that paid nothing would be blocked for the
    // rest of the run.
    if (!grant(*this)) {
        WasAwarded = false;
        return false;
    }
    // Reached only after a successful grant. Without a database the change stays in memory and the
    // result is still true.
    if (database) database->Save(false);
    return true;
}

}  // namespace app
