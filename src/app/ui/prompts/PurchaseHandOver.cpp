/*
 * Carries a purchase request between screens through three shared Cloud keys. An opener calls Ask,
 * a prompt takes its own copy with Read, and Store writes a copy back. Ask and Clear both go
 * through Store, so the three keys change as a set and no value from an earlier request stays
 * behind.
 */
#include "app/ui/prompts/PurchaseHandOver.h"

#include <any>
#include <cstdint>

#include "app/common/CloudKeys.h"
#include "app/common/ScreenAssets.h"
#include "engine/log.h"
#include "pw/cloud/Cloud.h"
#include "pw/screens/ScreenManager.h"

namespace app {

PurchaseHandOver PurchaseHandOver::Read() {
    PurchaseHandOver h;
    const std::any value = pw::Cloud::getObject(CLOUD::CURRENCY_TYPE);
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. An empty
    // value therefore leaves `kind` unset silently, while a value of another type also leaves it
    // unset but logs.
    if (const auto* kind = std::any_cast<CURRENCY_TYPE>(&value))
        h.kind = *kind;
    else if (value.has_value())
        eng::Log::warning("Purchase prompt: \"currency_type\" holds no currency kind");
    h.worldId = pw::Cloud::getInt(CLOUD::INT_WORLD_ID);
    h.coinsNeeded = pw::Cloud::getInt(CLOUD::INT_REMAINING_COINS_NEEDED);
    return h;
}

void PurchaseHandOver::Store() const {
    // A missing kind is stored as an empty std::any, which Read accepts as "none" without a
    // warning.
    pw::Cloud::set(CLOUD::CURRENCY_TYPE, kind ? std::any(*kind) : std::any());
    pw::Cloud::set(CLOUD::INT_WORLD_ID, static_cast<std::int32_t>(worldId));
    pw::Cloud::set(CLOUD::INT_REMAINING_COINS_NEEDED, static_cast<std::int32_t>(coinsNeeded));
}

void PurchaseHandOver::Clear() {
    PurchaseHandOver{}.Store();
}

void PurchaseHandOver::ClearUnlessInUse() {
    using pw::Screens::ScreenManager;
    for (ScreenKey key : {ScreenKey::PromptPurchaseWithDiamonds, ScreenKey::PromptPurchaseWithCoins,
                          ScreenKey::OutOfMovesPrompt})
        if (ScreenManager::IsScreenOpen(ScreenAssets::defaultDescriptor(key).ScreenID())) return;
    Clear();
}

void PurchaseHandOver::Ask(CURRENCY_TYPE kind, int worldId, int coinsNeeded) {
    PurchaseHandOver{kind, worldId, coinsNeeded}.Store();
}

std::string currencyTypeName(CURRENCY_TYPE type) {
    switch (type) {
        case CURRENCY_TYPE::DIAMOND:
            return "DIAMOND";
        case CURRENCY_TYPE::COIN:
            return "COIN";
        case CURRENCY_TYPE::SEASONING:
            return "SEASONING";
        case CURRENCY_TYPE::SAUCE:
            return "SAUCE";
        case CURRENCY_TYPE::TIME:
            return "TIME";
        case CURRENCY_TYPE::SINGLE_PLAYER_REPLAY:
            return "SINGLE_PLAYER_REPLAY";
        case CURRENCY_TYPE::SINGLE_PLAYER_CITY_UNLOCK:
            return "SINGLE_PLAYER_CITY_UNLOCK";
        case CURRENCY_TYPE::SINGLE_PLAYER_TURNS:
            return "SINGLE_PLAYER_TURNS";
    }
    // A value that no case names comes out as its decimal number, so the result is not empty.
    return std::to_string(static_cast<std::int32_t>(type));
}

}  // namespace app
