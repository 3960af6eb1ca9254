/*
 * Checks the screen that shows an item before and after its next level and sells that level. The
 * item comes from the shared selection, which has to be filled before the screen opens. Enough
 * coins raise the level at once and close the screen after a short delay, while too few leave it
 * to a later coin purchase action.
 */
#include "app/ui/collection/ScreenUpgradeComparison.h"

#include <gtest/gtest.h>

#include "app/data/TruckData.h"
#include "app/ui/collection/CollectionScreensFixture.h"
#include "engine/game_object.h"
#include "engine/ui/label.h"

namespace {

using app::FLOW;
using app::InventoryItemType;
using app::ScreenUpgradeComparison;

class ComparisonScreenTest : public test::CollectionScreensFixture {
protected:
    ScreenUpgradeComparison* compare(InventoryItemType type, int id) {
        selection().comparisonItem = {type, id};
        return open<ScreenUpgradeComparison>("UpgradeComparison");
    }
    // A label missing from the template reads as "?", which fails the comparison instead of
    // crashing on a null pointer.
    static std::string text(const eng::Label* label) { return label ? label->text() : "?"; }
};

TEST_F(ComparisonScreenTest, ATruckAtTheEndOfItsTierShowsTheNextTierAndBuysIt) {
    const auto truck = [this]() -> app::TruckSaveData& { return inventory().GetTruckData(0); };
    // Level 3 is the last of the first tier, so the next level, 4, brings the second recipe slot.
    truck().setLevel(3);
    ScreenUpgradeComparison* s = compare(InventoryItemType::Truck, 0);
    ASSERT_TRUE(s);
    EXPECT_EQ(text(s->before.truckRecipeSlotsNumText), "1");
    EXPECT_EQ(text(s->after.truckRecipeSlotsNumText), "2");
    EXPECT_EQ(text(s->before.truckRewardNumText),
              std::to_string(app::TruckSaveData::IdlePayout(3, 0)));
    EXPECT_EQ(text(s->after.truckRewardNumText),
              std::to_string(app::TruckSaveData::IdlePayout(4, 0)));
    const int price = app::Database::Trucks().get(0)->UpgradeCost();
    EXPECT_EQ(text(s->upgradeCoinNumText), std::to_string(price));
    s->OnBuyClick();
    EXPECT_EQ(truck().Level(), 4);
    EXPECT_EQ(player().Coins(), 5000 - price);
    // The level and the coins change at once, but the closing flow waits and comes within 0.6
    // seconds.
    EXPECT_FALSE(raised(FLOW::UPGRADE_COMPARISON_CLOSE));
    seconds(0.6);
    EXPECT_TRUE(raised(FLOW::UPGRADE_COMPARISON_CLOSE));
}

TEST_F(ComparisonScreenTest, CoinsShortTheDiamondPromptsCoinActionRaisesTheLevelOnce) {
    const auto recipe = [this]() -> app::RecipeSaveData& { return inventory().GetRecipeData(0); };
    ScreenUpgradeComparison* s = compare(InventoryItemType::Recipe, 0);
    const int price = app::Database::Recipes().get(0)->UpgradeCost();
    // The prompt is asked only for the missing part, 40 coins, and not for the whole price.
    player().setCoins(price - 40);
    s->OnBuyClick();
    EXPECT_TRUE(raised(FLOW::PROMPT_PURCHASE_WITH_DIAMONDS_OPEN));
    EXPECT_EQ(app::PurchaseHandOver::Read().coinsNeeded, 40);
    EXPECT_EQ(recipe().Level(), 1);
    app::PurchaseHandOver::Ask(app::CURRENCY_TYPE::SAUCE);
    app::ConstantsEvent::dispatchPurchaseAction();
    EXPECT_EQ(recipe().Level(), 1);
    app::PurchaseHandOver::Ask(app::CURRENCY_TYPE::COIN, -1, 40);
    app::ConstantsEvent::dispatchPurchaseAction();
    // The second action finds no buy waiting. If it still counted, the recipe would be at level 3.
    app::ConstantsEvent::dispatchPurchaseAction();
    EXPECT_EQ(recipe().Level(), 2);
}

TEST_F(ComparisonScreenTest, TheBackKeyClosesWithoutBuying) {
    ScreenUpgradeComparison* s = compare(InventoryItemType::Truck, 0);
    int back = 0;
    eng::Subscription heard = selection().ComparisonBackClicked.subscribe([&back] { ++back; });
    // The key only raises the back event on the selection and leaves the level alone.
    s->OnEventInput(pw::INPUT_TYPE::UI_ESC, true);
    EXPECT_EQ(back, 1);
    EXPECT_EQ(inventory().GetTruckData(0).Level(), 1);
}

}  // namespace
