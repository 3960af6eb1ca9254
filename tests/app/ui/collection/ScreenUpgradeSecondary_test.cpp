/*
 * Drives the detail screen of a single item: buying, levelling, equipping and the progress bar.
 * The item is taken from the shared selection when the screen opens, so a test fills that first
 * and opens a new screen for each item. Clicks change the inventory's records, and the records'
 * events come back to the screen, which redraws only for its own kind and id. Recipe levels and a
 * truck's step to the next tier are passed on to the comparison screen, while levels within a tier
 * are paid for here.
 */
#include "app/ui/collection/ScreenUpgradeSecondary.h"

#include "app/data/save/OutfitSaveData.h"
#include "app/ui/collection/ScreenUpgradeBase.h"
#include "app/ui/prompts/PurchaseHandOver.h"

#include <gtest/gtest.h>

#include "app/data/RecipeData.h"
#include "app/data/TruckData.h"
#include "app/data/save/RecipeSaveData.h"
#include "app/ui/collection/CollectionScreensFixture.h"
#include "engine/game_object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace {

using app::FLOW;
using app::InventoryItemType;
using app::ScreenUpgradeSecondary;

class DetailScreenTest : public test::CollectionScreensFixture {
protected:
    ScreenUpgradeSecondary* detail(InventoryItemType type, int id) {
        selection().detailItem = {type, id};
        return open<ScreenUpgradeSecondary>("SecondaryUpgradeScreen");
    }
    // The effect object is active only while the burst plays, so its active state shows whether a
    // level-up was noticed.
    static bool bursting(const ScreenUpgradeSecondary& s) {
        return s.upgradeEffectAnimation && s.upgradeEffectAnimation->gameObject().activeSelf();
    }
};

TEST_F(DetailScreenTest, AnotherKindsEventWithTheSameIdNeitherRedrawsNorBursts) {
    const auto recipe = [this]() -> app::RecipeSaveData& { return inventory().GetRecipeData(3); };
    recipe().setUnlocked(true);
    recipe().setOwned(true);
    inventory().GetTruckData(3).setUnlocked(true);
    inventory().GetTruckData(3).setOwned(true);
    ScreenUpgradeSecondary* s = detail(InventoryItemType::Recipe, 3);
    ASSERT_TRUE(s && s->itemCostText);
    const std::string shown = s->itemCostText->text();
    // Ids repeat between kinds, so a listener that compared only the number would take this for
    // its own recipe.
    inventory().GetTruckData(3).setLevel(2);  // truck 3, not recipe 3
    EXPECT_FALSE(bursting(*s));
    EXPECT_EQ(s->itemCostText->text(), shown);
    recipe().setLevel(2);
    EXPECT_TRUE(bursting(*s));
    EXPECT_EQ(s->itemCostText->text(),
              std::to_string(app::Database::Recipes().get(3)->UpgradeCost()));
}

// The outfit is owned only once its diamonds are taken, and the purchase
// kind it raised is not left for the next prompt.
TEST_F(DetailScreenTest, AnOutfitIsGrantedAfterItsDiamondsAreTaken) {
    open<app::ScreenUpgradeBase>("UpgradeScreen");
    inventory().GetOutfitData(1).setUnlocked(true);
    const int before = player().Diamonds();
    // The listener records the balance at the moment of the grant, which the final balance alone
    // could not show. The start value of -1 stands for a grant that never came.
    int diamondsAtGrant = -1;
    app::OutfitSaveData::OnOwnedUpdated.add([&](int id, bool owned) {
        if (id == 1 && owned) diamondsAtGrant = player().Diamonds();
    });
    ScreenUpgradeSecondary* s = detail(InventoryItemType::Outfit, 1);
    ASSERT_TRUE(s);
    s->BuyClick();
    EXPECT_TRUE(inventory().GetOutfitData(1).Owned());
    EXPECT_LT(diamondsAtGrant, before);
    // Equal balances mean that nothing was taken after the grant. This also rules out the start
    // value of -1, which would pass the check above.
    EXPECT_EQ(diamondsAtGrant, player().Diamonds());
    // A kind left behind would be read by the next purchase action, which might belong to another
    // screen.
    EXPECT_FALSE(app::PurchaseHandOver::Read().kind.has_value());
}

TEST_F(DetailScreenTest, AnOwnedRecipesLevelUpGoesToTheComparisonScreenForFree) {
    ScreenUpgradeSecondary* s = detail(InventoryItemType::Recipe, 0);
    // The fixture's player already owns recipe 0, so the click asks for a level. It only passes
    // the recipe on: no coins are taken and the level stays at 1.
    s->BuyClick();
    EXPECT_TRUE(raised(FLOW::UPGRADE_COMPARISON_OPEN));
    EXPECT_EQ(selection().comparisonItem.id, 0);
    EXPECT_EQ(player().Coins(), 5000);
    EXPECT_EQ(inventory().GetRecipeData(0).Level(), 1);
}

TEST_F(DetailScreenTest, ATruckLevelsUpWithinItsTierHereAndEvolvesOnTheComparisonScreen) {
    ScreenUpgradeSecondary* s = detail(InventoryItemType::Truck, 0);
    const auto truck = [this]() -> app::TruckSaveData& { return inventory().GetTruckData(0); };
    const int cost = app::Database::Trucks().get(0)->UpgradeCost();
    s->BuyClick();
    EXPECT_EQ(truck().Level(), 2);
    EXPECT_EQ(player().Coins(), 5000 - cost);
    s->BuyClick();
    EXPECT_EQ(truck().Level(), 3);
    EXPECT_FALSE(raised(FLOW::UPGRADE_COMPARISON_OPEN));
    const int coins = player().Coins();
    // At level 3 the tier is used up, so the same click now opens the comparison screen and takes
    // nothing. The two clicks before it paid for levels 2 and 3 on the spot.
    s->BuyClick();
    EXPECT_TRUE(raised(FLOW::UPGRADE_COMPARISON_OPEN));
    EXPECT_EQ(truck().Level(), 3);
    EXPECT_EQ(player().Coins(), coins);
}

TEST_F(DetailScreenTest, AnIdleRunsPurchaseActionDoesNotLevelTheTruck) {
    ScreenUpgradeSecondary* s = detail(InventoryItemType::Truck, 0);
    ASSERT_TRUE(s);
    app::PurchaseHandOver::Ask(app::CURRENCY_TYPE::TIME, 0);
    app::ConstantsEvent::dispatchPurchaseAction();
    EXPECT_EQ(inventory().GetTruckData(0).Level(), 1);
}

TEST_F(DetailScreenTest, EquippingATruckTakesTheOldOneOutOfTheKingdom) {
    // The equip button works on the player's current kingdom, where the fixture has already placed
    // truck 0.
    player().setKingdomID(0);
    inventory().GetTruckData(3).setUnlocked(true);
    inventory().GetTruckData(3).setOwned(true);
    ScreenUpgradeSecondary* s = detail(InventoryItemType::Truck, 3);
    EXPECT_TRUE(s->equipEnabled());
    s->EquipClick();
    EXPECT_EQ(inventory().GetKingdomData(0).AssignedTruckID(), 3);
    // Both sides of the assignment must agree: the kingdom names truck 3, and truck 0 no longer
    // names a kingdom. A second click empties the kingdom, stored as -1.
    EXPECT_EQ(inventory().GetTruckData(0).AssignedKingdomID(), -1);
    EXPECT_TRUE(s->IsInventoryItemEquipped());
    s->EquipClick();
    EXPECT_EQ(inventory().GetKingdomData(0).AssignedTruckID(), -1);
}

TEST_F(DetailScreenTest, ARecipeFillsAFreeSlotAndTheTrucksOwnRecipeStays) {
    player().setKingdomID(0);
    inventory().GetTruckData(0).setLevel(4);  // tier 2: two slots
    inventory().GetRecipeData(4).setUnlocked(true);
    inventory().GetRecipeData(4).setOwned(true);
    ScreenUpgradeSecondary* own = detail(InventoryItemType::Recipe, 0);
    // Recipe 0 is the truck's own and cannot be taken off, so its button is disabled even though
    // it is equipped.
    EXPECT_FALSE(own->equipEnabled());
    world->destroyImmediate(&own->gameObject());
    ScreenUpgradeSecondary* s = detail(InventoryItemType::Recipe, 4);
    // The first click puts recipe 4 into the free second slot, behind the truck's own recipe, and
    // the second click takes out only recipe 4.
    s->EquipClick();
    EXPECT_EQ(inventory().GetTruckData(0).RecipeIDs(), (std::vector<int>{0, 4}));
    EXPECT_TRUE(s->isRecipeEquiped());
    s->EquipClick();
    EXPECT_EQ(inventory().GetTruckData(0).RecipeIDs(), (std::vector<int>{0}));
}

TEST_F(DetailScreenTest, ATrucksProgressBarFillsByLevelWithinItsTier) {
    struct Case {
        int level;
        bool shown;
        float fill;
    };
    // A tier has three levels, so the fill is the number of steps into the tier divided by 3:
    // level 6 is two steps past level 4, giving 2/3. At level 7 the bar is hidden.
    for (const Case& c :
         {Case{1, true, 0}, Case{2, true, 1.0f / 3}, Case{6, true, 2.0f / 3}, Case{7, false, 0}}) {
        inventory().GetTruckData(0).setLevel(c.level);
        ScreenUpgradeSecondary* s = detail(InventoryItemType::Truck, 0);
        ASSERT_TRUE(s && s->expCont && s->expFill);
        EXPECT_EQ(s->expCont->activeSelf(), c.shown) << c.level;
        if (c.shown) {
            EXPECT_FLOAT_EQ(s->expFill->fillAmount(), c.fill) << c.level;
        }
        // Each case needs a newly opened screen, so the old one is destroyed at once.
        world->destroyImmediate(&s->gameObject());
    }
    // A truck that is not owned has no progress to show, whatever level its record holds.
    inventory().GetTruckData(3).setOwned(false);
    ScreenUpgradeSecondary* notOwned = detail(InventoryItemType::Truck, 3);
    EXPECT_FALSE(notOwned->expCont->activeSelf());
}

TEST_F(DetailScreenTest, ALockedItemCannotBeBought) {
    inventory().GetTruckData(5).setUnlocked(false);
    ScreenUpgradeSecondary* s = detail(InventoryItemType::Truck, 5);
    // The click must stop at the lock before any payment, so the coins stay at the fixture's 5000.
    s->BuyClick();
    EXPECT_FALSE(inventory().GetTruckData(5).Owned());
    EXPECT_EQ(player().Coins(), 5000);
}

}  // namespace
