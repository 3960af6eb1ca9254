// The quick-buy popup (QUICK_BUY_POPUP_OPEN) for an item seen in the
// opponent's hands after a match: shows it with its price in coins or
// diamonds (the price table's end-of-match prices), takes the payment, then
// hands the item to the item-unlocked prompt, which delivers and saves.
// Coins short: the diamond prompt sells the missing coins and its purchase
// action completes the buy here (only an action for coins does). Diamonds
// short: the not-enough prompt opens and the popup stays.
#pragma once

#include <string>

#include "app/data/InventoryItem.h"
#include "app/economy/Prices.h"
#include "app/ui/prompts/TrayPrompt.h"
#include "engine/event.h"

namespace eng {
class Image;
}

namespace app {

class ScreenQuickBuyPopup : public TrayPrompt {
public:
    static inline InventoryItem SelectedItem;
    static constexpr const char* kCoinIcon = "icons/icon_coin";
    static constexpr const char* kDiamondIcon = "icons/icon_diamond";

    eng::Label* itemNameText = nullptr;
    eng::Label* itemCostText = nullptr;
    eng::Image* itemIcon = nullptr;
    eng::Image* currencyIcon = nullptr;
    int itemCost = 0;
    int itemID = 0;
    std::string itemType;
    bool itemUnlocked = false;
    bool paysInCoins = false;

    ~ScreenQuickBuyPopup() override;
    void awake() override;
    void start() override;
    void onDestroy() override;
    void OnClickClose() override;
    void OnClickBuy();
    void purchaseAction();

    static void registerType();

private:
    void queryItem();

    bool bought_ = false;
};

}  // namespace app
