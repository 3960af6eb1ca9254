/*
 * Offers a single item for quick purchase and passes it to the item-unlocked prompt once paid.
 * queryItem() turns the shared SelectedItem into a name, picture, price and currency, and the buy
 * click charges in that currency. When coins are short, the diamond prompt takes over and answers
 * through the purchase action, so purchaseAction() can be reached directly or by event. It charges
 * nothing itself and runs once per popup.
 */
#include "app/ui/prompts/ScreenQuickBuyPopup.h"

#include <string>

#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/data/Database.h"
#include "app/data/OutfitData.h"
#include "app/data/RecipeData.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/TruckData.h"
#include "app/data/save/InventoryData.h"
#include "app/data/save/OutfitSaveData.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/TruckSaveData.h"
#include "app/ui/TemplateRefs.h"
#include "app/ui/prompts/PurchaseHandOver.h"
#include "app/ui/prompts/ScreenPromptItemUnlocked.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

namespace {

// A remote price factor at or below 0 would give the item away: its
// unscaled price stands in, with a line in the log.
int sound(int scaled, int unscaled, const std::string& what) {
    // With a base of 200, a scaled price of 150 is kept and a scaled price of 0 becomes 200. When
    // the base is itself 0 or less there is nothing better to fall back on, so the scaled value is
    // returned.
    if (scaled > 0 || unscaled <= 0) return scaled;
    eng::Log::warning("Quick buy: the remote price factor makes " + what + " cost " +
                      std::to_string(scaled) + "; using its base price " +
                      std::to_string(unscaled));
    return unscaled;
}

// Looks the item up in the manifest for its type and compares the scaled price with the raw one.
// Outfits share one constant as their raw price. An unknown id or another item type gives 0.
int baseCostOf(const InventoryItem& item) {
    switch (item.type) {
        case InventoryItemType::Recipe:
            if (const RecipeData* r = Database::Recipes().get(item.id))
                return sound(r->BaseCost(), r->baseCost, r->UntranslatedName());
            break;
        case InventoryItemType::Truck:
            if (const TruckData* t = Database::Trucks().get(item.id))
                return sound(t->BaseCost(), t->baseCost, t->UntranslatedName());
            break;
        case InventoryItemType::Outfit:
            if (const OutfitData* o = Database::Outfits().get(item.id))
                return sound(o->BaseCost(), OutfitData::kOutfitBaseCost, o->UntranslatedName());
            break;
        default:
            break;
    }
    return 0;
}

const char* quickBuyKindName(InventoryItemType type) {
    switch (type) {
        case InventoryItemType::Truck:
            return "Truck";
        case InventoryItemType::Outfit:
            return "Outfit";
        default:
            // Any type other than truck or outfit is named as a recipe.
            return "Recipe";
    }
}

}  // namespace

void ScreenQuickBuyPopup::awake() {
    TrayPrompt::awake();
    // The diamond prompt raises this event after it has been paid, having set the player's coins
    // to 0 for this kind. The item must therefore be delivered from here without another charge.
    subscribe(ConstantsEvent::eventPurchaseAction, [this] {
        // Only the coins this popup asked the diamond prompt for.
        if (PurchaseHandOver::Read().kind == CURRENCY_TYPE::COIN) purchaseAction();
    });
}

void ScreenQuickBuyPopup::onDestroy() {
    TrayPrompt::onDestroy();
}

ScreenQuickBuyPopup::~ScreenQuickBuyPopup() = default;

void ScreenQuickBuyPopup::start() {
    TrayPrompt::start();
    queryItem();
}

// Fills the fields that the buy click and the reports rely on, so it has to run before either. An
// item that is not found still gets a complete popup with a cost of 0, and OnClickBuy() refuses
// it.
void ScreenQuickBuyPopup::queryItem() {
    const ItemLook look = lookOf(SelectedItem);
    if (!look.found)
        eng::Log::warning("Quick buy: item " + std::to_string(SelectedItem.id) +
                          " is not in the game; it cannot be bought");
    itemID = SelectedItem.id;
    // Outfits are reported as "Costume" in this field, while the label given to SpendDiamonds uses
    // "Outfit".
    itemType = SelectedItem.type == InventoryItemType::Outfit ? "Costume"
                                                              : quickBuyKindName(SelectedItem.type);
    InventoryData* inventory = Database::InventoryData();
    // Recipes are not looked up, so they are priced as not unlocked.
    itemUnlocked = false;
    if (inventory && look.found) {
        if (SelectedItem.type == InventoryItemType::Truck)
            itemUnlocked = inventory->GetTruckData(itemID).Unlocked();
        else if (SelectedItem.type == InventoryItemType::Outfit)
            itemUnlocked = inventory->GetOutfitData(itemID).Unlocked();
    }
    // The unlocked state feeds into the price, and the result also decides the currency, so both
    // lookups must be done first.
    const economy::QuickBuyPrice price =
        economy::QuickBuyPriceOf(SelectedItem.type, baseCostOf(SelectedItem), itemUnlocked,
                                 PriceFactors::FromRemote(Database::RemoteSettingsData()));
    itemCost = look.found ? price.cost : 0;
    paysInCoins = price.inCoins;
    setText(itemNameText, look.name);
    setText(itemCostText, std::to_string(itemCost));
    if (itemIcon && !look.sprite.empty()) itemIcon->setSprite(look.sprite);
    const char* currency = paysInCoins ? kCoinIcon : kDiamondIcon;
    if (currencyIcon) currencyIcon->setSprite(currency);
    // The pieces of the burst take the currency's picture too; children without an image are
    // passed over.
    if (burst)
        for (eng::Transform* piece : burst->transform().children())
            if (auto* image = piece->gameObject().getComponent<eng::Image>())
                image->setSprite(currency);
}

void ScreenQuickBuyPopup::OnClickBuy() {
    if (flagCloseScreenClick || bought_) return;
    PlayButtonClickSFX();
    Save::PlayerData* player = Database::PlayerData();
    // The item is looked up again at the click because SelectedItem is shared and may have changed
    // since the popup was filled.
    if (!player || !lookOf(SelectedItem).found) return;
    if (paysInCoins) {
        // With 250 coins and a cost of 400, left is -150 and the diamond prompt is asked for 150
        // coins. The coins held are not touched on this path.
        const long long left = static_cast<long long>(player->Coins()) - itemCost;
        if (left < 0) {
            // Written before the flow is raised, because the diamond prompt reads it at start and
            // the listener in awake() checks for the coin kind.
            PurchaseHandOver::Ask(CURRENCY_TYPE::COIN, -1, static_cast<int>(-left));
            ConstantsEvent::dispatchFlow(FLOW::PROMPT_PURCHASE_WITH_DIAMONDS_OPEN);
            return;
        }
        player->setCoins(static_cast<int>(left));
    } else {
        if (player->Diamonds() - itemCost < 0) {
            ConstantsEvent::dispatchFlow(FLOW::PROMPT_NOT_ENOUGH_DIAMONDS_OPEN);
            return;
        }
        player->SpendDiamonds(itemCost,
                              std::string("quick_buy_") + quickBuyKindName(SelectedItem.type));
    }
    purchaseAction();
}

// Requires that payment has already been made, here or in the diamond prompt. bought_ is set
// first, so a repeated event cannot report or deliver the item twice.
void ScreenQuickBuyPopup::purchaseAction() {
    if (bought_) return;
    bought_ = true;
    const std::string id = std::to_string(itemID);
    const std::string cost = std::to_string(itemCost);
    const char* amountKey = paysInCoins ? "num_coins" : "num_diamonds";
    ConstantsApp::LogAnalyticsEvent("pvp", "GameOverBuy",
                                    {platform::AnalyticsParameter::text("item_type", itemType),
                                     platform::AnalyticsParameter::number("item_id", itemID),
                                     platform::AnalyticsParameter::number(amountKey, itemCost)});
    ConstantsApp::SendAttributionEvent("af_pvp_game_over_buy",
                                       {{"af_item_type", itemType},
                                        {"af_item_id", id},
                                        {paysInCoins ? "af_num_coins" : "af_num_diamonds", cost}});
    // Copied because SelectedItem is shared and could change before the callbacks run. The copy
    // has to be handed to the item-unlocked prompt before its open flow is raised, since that
    // prompt works from its own SelectedItem.
    const InventoryItem item = SelectedItem;
    closeAfterPayment(
        FLOW::QUICK_BUY_POPUP_CLOSE, [item] { ScreenPromptItemUnlocked::SelectedItem = item; },
        [] { ConstantsEvent::dispatchFlow(FLOW::PROMPT_ITEM_UNLOCKED_OPEN); });
}

void ScreenQuickBuyPopup::OnClickClose() {
    // Once flagCloseScreenClick is set, a late click must not raise the close flow a second time.
    if (flagCloseScreenClick) return;
    pw::Screen::OnClickClose();
    ConstantsEvent::dispatchFlow(FLOW::QUICK_BUY_POPUP_CLOSE);
}

void ScreenQuickBuyPopup::registerType() {
    pw::ScreenTypes::add<ScreenQuickBuyPopup>(
        "ScreenQuickBuyPopup",
        [](ScreenQuickBuyPopup& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "clickWall", s.clickWall);
            bindRef(ctx, f, "tray", s.trayGO);
            bindRef(ctx, f, "burst", s.burst);
            bindRef(ctx, f, "itemName", s.itemNameText);
            bindRef(ctx, f, "itemCost", s.itemCostText);
            bindRef(ctx, f, "itemIcon", s.itemIcon);
            bindRef(ctx, f, "currencyIcon", s.currencyIcon);
            auto* self = &s;
            wireClick(ctx, f, "buyButton", [self] { self->OnClickBuy(); });
            wireClick(ctx, f, "closeButton", [self] { self->OnClickClose(); });
        });
}

}  // namespace app
