/*
 * Drives the collection screen from its template: opening on a tab, paging, buying and equipping,
 * with the results read from the player's and the inventory's records. A buy either pays at once
 * or raises a prompt and waits, and a later purchase action completes it if the hand-over names
 * coins. A bought item's cell plays an unlock animation, and input stays blocked in the shared
 * selection until that ends. The chosen tab is static, so it survives closing the screen, and the
 * fixture resets it around each test.
 */
#include "app/ui/collection/ScreenUpgradeBase.h"

#include <gtest/gtest.h>

#include "app/data/TruckData.h"
#include "app/data/save/FoodmojiSaveData.h"
#include "app/data/save/OutfitSaveData.h"
#include "app/data/save/RecipeSaveData.h"
#include "app/ui/collection/CollectionScreensFixture.h"
#include "app/ui/collection/InventoryButton.h"
#include "app/ui/collection/ScreenUpgradeComparison.h"
#include "app/ui/collection/ScreenUpgradeSecondary.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/image.h"

namespace {

using app::FLOW;
using app::InventoryItemType;
using app::ScreenUpgradeBase;

class CollectionScreenTest : public test::CollectionScreensFixture {
protected:
    // Tests set balances and item states before or after this call as needed, since the screen
    // reads the records again at each click.
    ScreenUpgradeBase* openCollection() { return open<ScreenUpgradeBase>("UpgradeScreen"); }
    // The noodle truck: unlocked, not owned, with a coin price.
    int sellTruck() {
        // Returns the price so that a test can set the purse to exactly that amount or one below
        // it. The record is put into a known state first, whatever the new player started with.
        app::TruckSaveData& truck = inventory().GetTruckData(3);
        truck.setUnlocked(true);
        truck.setOwned(false);
        return app::Database::Trucks().get(3)->BaseCost();
    }
    // Counts only the dots still in the screen's list, so a test that shortens the list no longer
    // sees the dots it removed.
    static int shownDots(const ScreenUpgradeBase& s) {
        int shown = 0;
        for (eng::Image* dot : s.pageDots)
            if (dot && dot->gameObject().activeSelf()) ++shown;
        return shown;
    }
};

TEST_F(CollectionScreenTest, TheThreeTemplatesAndTheirRigsLoadQuietly) {
    // The capture has to exist before the first screen opens, since missing template parts and
    // rigs are logged while loading.
    eng::LogCapture log;
    ASSERT_TRUE(openCollection());
    // The selection is filled before the opening because the detail and comparison screens take
    // their item from it.
    selection().detailItem = {InventoryItemType::Truck, 0};
    ASSERT_TRUE(open<app::ScreenUpgradeSecondary>("SecondaryUpgradeScreen"));
    selection().comparisonItem = {InventoryItemType::Truck, 0};
    ASSERT_TRUE(open<app::ScreenUpgradeComparison>("UpgradeComparison"));
    // (Texts are untranslated here: the fixture loads no language.)
    EXPECT_FALSE(log.containsPart("not found in template"));
    EXPECT_FALSE(log.containsPart("No rig"));
    EXPECT_FALSE(log.containsPart("No cell template"));
}

TEST_F(CollectionScreenTest, OpensOnTheKindLastChosenWithTheStartingTrucksFirst) {
    // Kingdom has no tab of its own to open on, so the screen is expected to fall back to the
    // trucks.
    ScreenUpgradeBase::SelectedType = InventoryItemType::Kingdom;
    ScreenUpgradeBase* s = openCollection();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->activeTab(), ScreenUpgradeBase::TAB_TYPE::Truck);
    for (int id : {0, 1, 2}) {
        const app::InventoryButton* c = s->cell(InventoryItemType::Truck, id);
        ASSERT_TRUE(c) << id;
        EXPECT_LT(c->rectTransform()->anchoredPosition().y, 1000) << id;
    }
    // The single player truck belongs to the game's data but must not appear as a cell.
    EXPECT_FALSE(s->cell(InventoryItemType::Truck, app::TruckData::kSinglePlayerTruckID));
    s->RecipeSelect();
    EXPECT_EQ(ScreenUpgradeBase::SelectedType, InventoryItemType::Recipe);
    // The next opening comes back to the recipes.
    pw::Screens::ScreenManager::CloseAllScreens();
    // Gives the closing time to finish, so that the screen below is a fresh one and its tab can
    // only come from the static.
    seconds(1.0);
    s = openCollection();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->activeTab(), ScreenUpgradeBase::TAB_TYPE::Recipe);
}

TEST_F(CollectionScreenTest, CoinsExactlyThePriceBuyAndOneShortAsksTheDiamondPrompt) {
    const int price = sellTruck();
    ScreenUpgradeBase* s = openCollection();
    // One coin short hands over a need of exactly 1, and neither the purse nor the ownership
    // changes while the prompt is open.
    player().setCoins(price - 1);
    s->HandleBuyClick(InventoryItemType::Truck, 3);
    EXPECT_TRUE(raised(FLOW::PROMPT_PURCHASE_WITH_DIAMONDS_OPEN));
    EXPECT_EQ(app::PurchaseHandOver::Read().coinsNeeded, 1);
    EXPECT_EQ(player().Coins(), price - 1);
    EXPECT_FALSE(inventory().GetTruckData(3).Owned());

    // The same click with the exact price buys without a prompt and leaves 0, so the comparison
    // has to accept equality.
    player().setCoins(price);
    s->HandleBuyClick(InventoryItemType::Truck, 3);
    EXPECT_EQ(player().Coins(), 0);
    EXPECT_TRUE(inventory().GetTruckData(3).Owned());
    // Its own recipe comes with it.
    EXPECT_TRUE(
        inventory().GetRecipeData(app::Database::Trucks().get(3)->DefaultRecipeID()).Owned());
}

TEST_F(CollectionScreenTest, OnlyAPurchaseActionForCoinsCompletesTheChosenBuy) {
    sellTruck();
    ScreenUpgradeBase* s = openCollection();
    player().setCoins(0);
    // With an empty purse this click only remembers truck 3 as the pending buy.
    s->HandleBuyClick(InventoryItemType::Truck, 3);
    // The hub's idle run and match purchases raise the same action.
    for (app::CURRENCY_TYPE other :
         {app::CURRENCY_TYPE::TIME, app::CURRENCY_TYPE::SAUCE, app::CURRENCY_TYPE::SEASONING}) {
        // The action itself carries no kind, so the listener has to read it from the hand-over.
        // Without that check, paying for an idle run would also grant the waiting truck.
        app::PurchaseHandOver::Ask(other, 0);
        app::ConstantsEvent::dispatchPurchaseAction();
        EXPECT_FALSE(inventory().GetTruckData(3).Owned()) << static_cast<int>(other);
    }
    // The purse was at 0 all along, so the truck can only come from this action completing the
    // pending buy.
    app::PurchaseHandOver::Ask(app::CURRENCY_TYPE::COIN, -1, 150);
    app::ConstantsEvent::dispatchPurchaseAction();
    EXPECT_TRUE(inventory().GetTruckData(3).Owned());
}

TEST_F(CollectionScreenTest, AnUnlockWithoutItsRigNeverLeavesTheCollectionBlocked) {
    sellTruck();
    // Its own recipe already owned: only the truck's cell unlocks.
    inventory().GetRecipeData(app::Database::Trucks().get(3)->DefaultRecipeID()).setOwned(true);
    ScreenUpgradeBase* s = openCollection();
    app::InventoryButton* cell = s->cell(InventoryItemType::Truck, 3);
    ASSERT_TRUE(cell && cell->lockAnimation);
    // Without skeleton data no animation can end and lift the block, so the screen must not leave
    // input disabled in that case.
    cell->lockAnimation->setSkeletonData(nullptr);
    s->HandleBuyClick(InventoryItemType::Truck, 3);
    EXPECT_FALSE(selection().disableInput);
    s->OnClickClose();
    EXPECT_TRUE(raised(FLOW::UPGRADE_CLOSE));
}

TEST_F(CollectionScreenTest, AnUnlockBlocksInputUntilItsAnimationEndsOrTheCellGoes) {
    sellTruck();
    ScreenUpgradeBase* s = openCollection();
    s->HandleBuyClick(InventoryItemType::Truck, 3);
    EXPECT_TRUE(selection().disableInput);
    // The block covers the close button too: this click is swallowed and raises no flow.
    s->OnClickClose();
    EXPECT_FALSE(raised(FLOW::UPGRADE_CLOSE));
    seconds(1.0);
    EXPECT_FALSE(selection().disableInput);

    inventory().GetTruckData(4).setUnlocked(true);
    s->HandleBuyClick(InventoryItemType::Truck, 4);
    ASSERT_TRUE(selection().disableInput);
    // The selection belongs to the world and outlives the screen. A cell destroyed in the middle
    // of its animation has to release the block itself, or the next collection screen would open
    // without accepting input.
    world->destroyImmediate(&s->gameObject());
    EXPECT_FALSE(selection().disableInput);
}

TEST_F(CollectionScreenTest, OwnershipOfAnItemWithoutACellIsIgnored) {
    ScreenUpgradeBase* s = openCollection();
    ASSERT_TRUE(s);
    // The events are raised by hand for ids that have no cell. The handlers must cope with a
    // failed lookup, and must not block input for an unlock that nothing would end.
    app::TruckSaveData::OnOwnedUpdated.raise(app::TruckData::kSinglePlayerTruckID, true);
    app::FoodmojiSaveData::OnOwnedUpdated.raise(13, true);
    app::TruckSaveData::OnLevelUpdated.raise(app::TruckData::kSinglePlayerTruckID, 2);
    EXPECT_FALSE(selection().disableInput);
}

TEST_F(CollectionScreenTest, MorePagesThanDotsShowOnlyTheDotsThereAre) {
    ScreenUpgradeBase* s = openCollection();
    s->OutfitSelect();
    ASSERT_GT(s->tab(ScreenUpgradeBase::TAB_TYPE::Outfit).pages, 2);
    // The precondition above guarantees more than two pages, so two dots are now too few.
    // Selecting the tab again lays the dots out anew from the shortened list.
    s->pageDots.resize(2);
    s->OutfitSelect();
    EXPECT_EQ(shownDots(*s), 2);
    // Ten swipes are more than enough to reach the end, and the pause lets each slide finish, as a
    // swipe in the middle of a slide is ignored. The page must stop at the last index, one below
    // the page count.
    for (int i = 0; i < 10; ++i) {
        s->TryPageRight();
        seconds(0.3);
    }
    EXPECT_EQ(s->currentPageNum(), s->tab(ScreenUpgradeBase::TAB_TYPE::Outfit).pages - 1);
}

TEST_F(CollectionScreenTest, PagingStopsAtTheEndsAndIgnoresASecondSwipeMidSlide) {
    ScreenUpgradeBase* s = openCollection();
    // The first page has nothing to its left, so no slide may begin, not even one that returns to
    // the same page.
    s->TryPageLeft();
    EXPECT_FALSE(s->pageIsTweening());
    s->TryPageRight();
    EXPECT_TRUE(s->pageIsTweening());
    // This swipe arrives while the first slide is running. If it counted, the page would be 2 and
    // not 1.
    s->TryPageRight();
    seconds(0.5);
    EXPECT_EQ(s->currentPageNum(), 1);
    EXPECT_EQ(shownDots(*s), s->tab(ScreenUpgradeBase::TAB_TYPE::Truck).pages);
}

TEST_F(CollectionScreenTest, TheEquipButtonPutsAnOutfitOnAndTakesItOff) {
    inventory().GetOutfitData(0).setUnlocked(true);
    inventory().GetOutfitData(0).setOwned(true);
    inventory().GetOutfitData(1).setUnlocked(true);
    inventory().GetOutfitData(1).setOwned(true);
    ScreenUpgradeBase* s = openCollection();
    int dressed = 0;
    eng::Subscription heard = selection().PlayerOutfitEquip.subscribe([&dressed] { ++dressed; });
    s->HandleEquipClick(InventoryItemType::Outfit, 0);
    EXPECT_EQ(player().OutfitID(), 0);
    // Outfit 1 replaces outfit 0 directly and announces it once, so the three clicks give three
    // events. Clicking the worn outfit takes it off, which is stored as -1.
    s->HandleEquipClick(InventoryItemType::Outfit, 1);
    EXPECT_EQ(player().OutfitID(), 1);
    s->HandleEquipClick(InventoryItemType::Outfit, 1);
    EXPECT_EQ(player().OutfitID(), -1);
    EXPECT_EQ(dressed, 3);
}

TEST_F(CollectionScreenTest, AnOutfitIsPaidInDiamondsAndTooFewBuyNothing) {
    // Records are looked up again after each step: a new record may move them.
    const auto outfit = [this]() -> app::OutfitSaveData& { return inventory().GetOutfitData(2); };
    outfit().setUnlocked(true);
    outfit().setOwned(false);
    const int price = app::Database::Outfits().get(2)->BaseCost();
    ScreenUpgradeBase* s = openCollection();
    // Outfits are paid in diamonds, so the fixture's 5000 coins must not help, and one diamond
    // short raises the prompt for diamonds.
    player().setDiamonds(price - 1);
    s->HandleBuyClick(InventoryItemType::Outfit, 2);
    EXPECT_TRUE(raised(FLOW::PROMPT_NOT_ENOUGH_DIAMONDS_OPEN));
    EXPECT_FALSE(outfit().Owned());
    player().setDiamonds(price);
    s->HandleBuyClick(InventoryItemType::Outfit, 2);
    EXPECT_TRUE(outfit().Owned());
    EXPECT_EQ(player().Diamonds(), 0);
    EXPECT_EQ(player().OutfitID(), -1);  // bought, not worn
}

}  // namespace
