/*
 * Checks the quick-buy popup and the item prompt that follows it: currency and price, what a buy
 * click does with too little money, and the delivery. Both screens take their item from a static
 * SelectedItem set before opening. When coins are short, the popup hands the missing amount to the
 * diamond prompt and waits for a purchase action of kind COIN; then it closes and leads to the
 * item prompt, which marks the item as owned. The tests play the diamond prompt's part by calling
 * Ask and dispatching the action themselves.
 */
#include "app/ui/prompts/ScreenQuickBuyPopup.h"

#include <gtest/gtest.h>

#include "app/data/OutfitData.h"
#include "app/data/RemoteSettingsKeys.h"
#include "app/data/TruckData.h"
#include "app/data/save/OutfitSaveData.h"
#include "app/data/save/RecipeSaveData.h"
#include "app/data/save/TruckSaveData.h"
#include "app/ui/prompts/EconomyFixture.h"
#include "app/ui/prompts/ScreenPromptItemUnlocked.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace {

using app::FLOW;
using app::InventoryItemType;
using app::ScreenQuickBuyPopup;

class QuickBuyTest : public test::EconomyFixture {
protected:
    // The selection is static, so it stays set for later openings until another offer replaces it.
    ScreenQuickBuyPopup* offer(InventoryItemType type, int id) {
        ScreenQuickBuyPopup::SelectedItem = {type, id};
        return open<ScreenQuickBuyPopup>("QuickBuyPopup");
    }
    // A truck that is not one of the starting three, with a price.
    int truckId() const {
        // The cost limit lets a test leave the player exactly 200 coins short without going below
        // zero. The first match in table order wins, and -1 means there is none.
        for (const auto& [id, data] : app::Database::Trucks())
            if (id > 2 && data.baseCost > 200) return id;
        return -1;
    }
    // Needs truckId() to find a truck; the result of get() is dereferenced without a check.
    const app::TruckData& truck() const { return *app::Database::Trucks().get(truckId()); }
};

TEST_F(QuickBuyTest, ALockedTruckCostsDiamondsAndAnUnlockedOneItsCoinPrice) {
    ASSERT_GE(truckId(), 0);
    inventory().GetTruckData(truckId()).setUnlocked(false);
    auto* locked = offer(InventoryItemType::Truck, truckId());
    ASSERT_TRUE(locked && locked->itemCostText && locked->currencyIcon);
    EXPECT_FALSE(locked->paysInCoins);
    // Ten coins to a diamond, rounded up: a base cost of 250 gives 25 and 251 gives 26.
    EXPECT_EQ(locked->itemCost, (truck().BaseCost() + 9) / 10);
    EXPECT_EQ(locked->currencyIcon->sprite(), ScreenQuickBuyPopup::kDiamondIcon);
    EXPECT_EQ(locked->itemType, "Truck");
    // Removed before the same popup is opened for the unlocked truck.
    world->destroyImmediate(&locked->gameObject());

    inventory().GetTruckData(truckId()).setUnlocked(true);
    auto* unlocked = offer(InventoryItemType::Truck, truckId());
    EXPECT_TRUE(unlocked->paysInCoins);
    EXPECT_EQ(unlocked->itemCost, truck().BaseCost());
    EXPECT_EQ(unlocked->itemCostText->text(), std::to_string(truck().BaseCost()));
    EXPECT_EQ(unlocked->currencyIcon->sprite(), ScreenQuickBuyPopup::kCoinIcon);
}

TEST_F(QuickBuyTest, ShortOfCoinsTheDiamondPromptSellsTheRestAndItsActionDelivers) {
    app::TruckSaveData& record = inventory().GetTruckData(truckId());
    record.setUnlocked(true);
    record.setOwned(false);
    const int price = truck().BaseCost();
    // Exactly 200 short, the amount the hand-over has to name below.
    player().setCoins(price - 200);
    auto* popup = offer(InventoryItemType::Truck, truckId());
    popup->OnClickBuy();
    EXPECT_TRUE(raised(FLOW::PROMPT_PURCHASE_WITH_DIAMONDS_OPEN));
    // Read into a local before the Ask calls below replace the shared request.
    const app::PurchaseHandOver asked = app::PurchaseHandOver::Read();
    EXPECT_EQ(asked.kind, app::CURRENCY_TYPE::COIN);
    EXPECT_EQ(asked.coinsNeeded, 200);
    EXPECT_EQ(player().Coins(), price - 200);  // nothing taken yet

    // An action for something else (the hub's sauce) is not this purchase.
    app::PurchaseHandOver::Ask(app::CURRENCY_TYPE::SAUCE);
    app::ConstantsEvent::dispatchPurchaseAction();
    // Lets the closing delay pass, so a popup that wrongly took the sauce action as its own would
    // have closed by now.
    seconds(0.6);
    EXPECT_FALSE(raised(FLOW::QUICK_BUY_POPUP_CLOSE));

    // The same request the popup made, put back because the sauce request replaced it. The action
    // itself carries no kind; it has to be in the hand-over at dispatch.
    app::PurchaseHandOver::Ask(app::CURRENCY_TYPE::COIN, -1, 200);
    app::ConstantsEvent::dispatchPurchaseAction();
    seconds(0.6);
    EXPECT_TRUE(raised(FLOW::QUICK_BUY_POPUP_CLOSE));
    EXPECT_TRUE(raised(FLOW::PROMPT_ITEM_UNLOCKED_OPEN));
    // The popup passes its item on, so the item prompt delivers the truck that was bought.
    EXPECT_EQ(app::ScreenPromptItemUnlocked::SelectedItem.id, truckId());
}

TEST_F(QuickBuyTest, ADiamondPriceIsSpentOnceAndTooFewDiamondsKeepThePopupOpen) {
    const int outfit = app::Database::Outfits().begin()->first;
    inventory().GetOutfitData(outfit).setUnlocked(true);
    player().setDiamonds(0);
    auto* popup = offer(InventoryItemType::Outfit, outfit);
    const int price = app::Database::Outfits().get(outfit)->BaseCost();
    EXPECT_EQ(popup->itemCost, price);  // unlocked outfits: their own diamond price
    EXPECT_EQ(popup->itemType, "Costume");
    popup->OnClickBuy();
    EXPECT_TRUE(raised(FLOW::PROMPT_NOT_ENOUGH_DIAMONDS_OPEN));
    // The refused popup is used again. With 3 diamonds more than the price, the first click leaves
    // 3 and the second must not charge.
    player().setDiamonds(price + 3);
    popup->OnClickBuy();
    popup->OnClickBuy();
    EXPECT_EQ(player().Diamonds(), 3);
}

TEST_F(QuickBuyTest, TheItemPromptDeliversATruckWithItsDefaultRecipeAndSaves) {
    app::TruckSaveData& record = inventory().GetTruckData(truckId());
    record.setOwned(false);
    record.setUnlocked(false);
    // front() below needs at least one recipe.
    ASSERT_FALSE(record.RecipeIDs().empty());
    const int recipe = record.RecipeIDs().front();
    // Truck and recipe both start as not owned, so the checks below show that opening the prompt
    // delivered them.
    inventory().GetRecipeData(recipe).setOwned(false);
    app::ScreenPromptItemUnlocked::SelectedItem = {InventoryItemType::Truck, truckId()};
    auto* prompt = open<app::ScreenPromptItemUnlocked>("PromptItemUnlocked");
    ASSERT_TRUE(prompt);
    EXPECT_TRUE(record.Owned());
    EXPECT_TRUE(record.Unlocked());
    EXPECT_TRUE(inventory().GetRecipeData(recipe).Owned());
    EXPECT_EQ(prompt->prompt, "prompt_itemunlocked_unlocked");
    world->destroyImmediate(&prompt->gameObject());

    // SelectedItem still names the same truck. It is owned by now, so the prompt says so instead
    // of announcing it as new.
    auto* again = open<app::ScreenPromptItemUnlocked>("PromptItemUnlocked");
    EXPECT_TRUE(again->flagAlreadyUnlocked);
    EXPECT_EQ(again->prompt, "prompt_itemunlocked_owned");
}

TEST_F(QuickBuyTest, APriceFactorAtOrBelowZeroDoesNotGiveTheItemAway) {
    for (float factor : {0.0f, -1.0f}) {
        setRemote(app::RemoteSettingsKeys::TruckPriceFactor, factor);
        inventory().GetTruckData(truckId()).setUnlocked(true);
        eng::LogCapture log;
        auto* popup = offer(InventoryItemType::Truck, truckId());
        // The plain table price is expected: a factor of 0 would make the truck free and -1 would
        // give a negative price.
        EXPECT_EQ(popup->itemCost, truck().baseCost) << factor;
        EXPECT_TRUE(log.containsPart("remote price factor makes")) << factor;
        world->destroyImmediate(&popup->gameObject());
    }
}

}  // namespace
