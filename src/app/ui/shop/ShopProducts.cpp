/*
 * Holds the product catalogue and turns the store's answers into goods. fulfilPurchases finds the
 * world's listener, which subscribes to the store once; a success goes to payProduct, which looks
 * up the id, credits the player and saves, while a failure opens a prompt. The listener belongs to
 * the world rather than to a screen, so answers are handled whichever screen is open.
 */
#include "app/ui/shop/ShopProducts.h"

#include <algorithm>
#include <climits>
#include <string>

#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/data/Database.h"
#include "app/data/FoodmojiData.h"
#include "app/data/OutfitData.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/TimeManager.h"
#include "app/data/save/FoodmojiSaveData.h"
#include "app/data/save/OutfitSaveData.h"
#include "app/data/save/PlayerData.h"
#include "app/ui/ScreenPromptContinue.h"
#include "app/ui/shop/SpecialDeals.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "platform/store/PurchaseStore.h"

namespace app {

namespace {

// Adds in 64 bits and clamps to 0..INT_MAX, so a nearly full balance stops at the top instead of
// wrapping: INT_MAX - 50 plus 100 gives INT_MAX.
int added(int balance, int amount) {
    return static_cast<int>(
        std::clamp<long long>(static_cast<long long>(balance) + amount, 0, INT_MAX));
}

// A deal with neither an emote nor an outfit changes nothing here, and neither does an item
// without a record or save data.
void ownDeal(const SpecialDeal& deal) {
    if (deal.item == DealItem::Emote) {
        if (const FoodmojiData* emote = Database::Foodmojis().get(deal.itemID))
            if (FoodmojiSaveData* save = emote->SaveData()) save->setOwned(true);
    } else if (deal.item == DealItem::Outfit) {
        if (const OutfitData* outfit = Database::Outfits().get(deal.itemID))
            if (OutfitSaveData* save = outfit->SaveData()) save->setOwned(true);
    }
}

void purchaseFailed(const std::string& productId, const std::string& why) {
    eng::Log::info("[Shop] Purchase of " + productId + " did not go through: " + why);
    // The message has to be in place before the flow opens the prompt. The reason goes to the log
    // only.
    ScreenPromptContinue::PromptMessage = I18n::GetString("iap_purchase_failed");
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_CONTINUE_OPEN);
}

}  // namespace

const std::vector<ShopProduct>& ShopProducts() {
    // The amount is read according to the kind: diamonds to credit, or the value given to the
    // clock for unlimited sauce. The daily deal has 0 because its contents come from TodaysDeal().
    static const std::vector<ShopProduct> products = {
        {"diamonds_100", ProductKind::Diamonds, 100, "$0.99"},
        {"diamonds_550", ProductKind::Diamonds, 550, "$4.99"},
        {"diamonds_1200", ProductKind::Diamonds, 1200, "$9.99"},
        {"sauce_unlimited_24h", ProductKind::UnlimitedSauce, 24, "$1.99"},
        {"daily_deal", ProductKind::DailyDeal, 0, "$2.99"},
    };
    return products;
}

// The pointer leads into the static list, which never changes, so it stays valid for the rest of
// the run. An unknown id gives null.
const ShopProduct* FindShopProduct(std::string_view id) {
    for (const ShopProduct& product : ShopProducts())
        if (product.id == id) return &product;
    return nullptr;
}

// Both early returns come before anything is credited, so false means the player's data is
// untouched.
bool payProduct(std::string_view productId, Database* database, TimeManager* clock) {
    const ShopProduct* product = FindShopProduct(productId);
    if (!product) {
        eng::Log::warning("[Shop] Unknown product \"" + std::string(productId) +
                          "\" was bought; nothing is paid");
        return false;
    }
    Save::PlayerData* player = Database::PlayerData();
    if (!player) {
        eng::Log::error("[Shop] No player record: " + product->id + " cannot be paid");
        return false;
    }
    switch (product->kind) {
        case ProductKind::Diamonds:
            player->EarnDiamonds(product->amount);
            break;
        case ProductKind::UnlimitedSauce:
            if (clock)
                clock->SetUnlimitedSauceRecharge(product->amount);
            else
                eng::Log::error("[Shop] No clock: the unlimited sauce cannot start");
            break;
        case ProductKind::DailyDeal: {
            const SpecialDeal& deal = TodaysDeal();
            const RemoteSettingsData* remote = Database::RemoteSettingsData();
            // No settings, or a negative bonus, count as 0. With 300 coins, a deal of 500 and a
            // bonus of 200, the player ends up with 1000.
            const int bonus = remote ? std::max(0, remote->BonusCoinSale()) : 0;
            player->setCoins(added(player->Coins(), deal.coins + bonus));
            player->EarnDiamonds(deal.diamonds);
            ownDeal(deal);
            break;
        }
    }
    eng::Log::info("[Shop] Paid " + product->id);
    // Saved after the whole payout, so a deal's coins, diamonds and item go into the same save.
    if (database) database->Save(true);
    return true;
}

void PurchaseFulfilment::listen(platform::PurchaseStore& store, const eng::World& world) {
    // Screens call this before each purchase, so a repeat for the same store must do nothing: a
    // second subscription would pay every purchase twice. A different store replaces the old one.
    if (store_ == &store) return;
    if (store_) stop();
    store_ = &store;
    // Weak: a database or clock gone by the time the store answers is none.
    events_.subscribe(store.purchaseSucceeded,
                      [database = eng::Ref<Database>(world.service<Database>()),
                       clock = eng::Ref<TimeManager>(world.service<TimeManager>())](
                          const std::string& id) { payProduct(id, database.get(), clock.get()); });
    events_.subscribe(store.purchaseFailed, purchaseFailed);
}

// Forgetting the store matters as much as unsubscribing, otherwise listen() would take the same
// store for one already subscribed and return early.
void PurchaseFulfilment::stop() {
    events_.clear();
    store_ = nullptr;
}

void fulfilPurchases(eng::World& world, platform::PurchaseStore& store) {
    if (PurchaseFulfilment* fulfilment = world.service<PurchaseFulfilment>())
        fulfilment->listen(store, world);
    else
        eng::Log::info("[Shop] No purchase listener in this world: nothing bought would be paid");
}

}  // namespace app
