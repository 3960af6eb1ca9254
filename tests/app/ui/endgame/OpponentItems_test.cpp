/*
 * Checks the row that offers the opponent's truck, recipe and outfit to the player after a match.
 * Most of the tests build the row by hand, show it an invented opponent and press its buttons: an
 * item the player lacks leads to the quick-buy popup, one already had to the unlocked prompt, and
 * the chosen item is passed on through the popup's static SelectedItem. The last test opens the
 * real end screen to see that its template binds the row.
 */
#include "app/ui/endgame/OpponentItems.h"

#include <gtest/gtest.h>

#include "app/data/save/OutfitSaveData.h"
#include "app/data/save/RecipeSaveData.h"
#include "app/ui/collection/CollectionScreensFixture.h"
#include "app/ui/endgame/ScreenEndGame.h"
#include "app/ui/hub/HubScreens.h"
#include "app/ui/prompts/ScreenPromptItemUnlocked.h"
#include "app/ui/prompts/ScreenQuickBuyPopup.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace {

using app::FLOW;
using app::InventoryItemType;

class OpponentItemsTest : public test::CollectionScreensFixture {
protected:
    // The opponent has truck 3, a single recipe with id 4 and, by the id -1, no outfit. The
    // buttons must be in place before Show, which decides which of them are active.
    app::OpponentItems* kit(bool truckAndOutfit) {
        eng::GameObject* row = world->createUIObject("OpponentItems");
        auto* items = row->addComponent<app::OpponentItems>();
        items->truckButton = world->createUIObject("Truck", row);
        items->recipeButton = world->createUIObject("Recipe", row);
        items->outfitButton = world->createUIObject("Outfit", row);
        app::AccountData opponent;
        opponent.Truck = app::AccountTruckData::FromLevel(3, 4);
        opponent.Recipes = {{4, 1}};
        opponent.PlayerData.OutfitID = -1;
        items->Show(opponent, truckAndOutfit);
        return items;
    }
    void clearFlows() { flows.clear(); }
};

TEST_F(OpponentItemsTest, SomethingNotYetHadIsOfferedAndSomethingHadIsShownAsHad) {
    app::OpponentItems* items = kit(true);
    EXPECT_TRUE(items->truckButton->activeSelf());
    EXPECT_FALSE(items->outfitButton->activeSelf());  // the opponent wears none
    inventory().GetTruckData(3).setOwned(false);
    items->OnClickBuyTruck();
    EXPECT_TRUE(raised(FLOW::QUICK_BUY_POPUP_OPEN));
    EXPECT_EQ(app::ScreenQuickBuyPopup::SelectedItem.type, InventoryItemType::Truck);
    EXPECT_EQ(app::ScreenQuickBuyPopup::SelectedItem.id, 3);

    // Emptied before each press, so that a flow left from the previous one cannot satisfy the next
    // check.
    clearFlows();
    inventory().GetRecipeData(4).setUnlocked(true);  // a recipe counts once unlocked
    items->OnClickBuyRecipe(0);
    EXPECT_TRUE(raised(FLOW::PROMPT_ITEM_UNLOCKED_OPEN));
    EXPECT_EQ(app::ScreenPromptItemUnlocked::SelectedItem.id, 4);

    clearFlows();
    // The opponent has one recipe, so slot 1 is past the end; like the missing outfit, it must
    // raise nothing.
    items->OnClickBuyRecipe(1);  // no such slot
    items->OnClickBuyOutfit();   // no outfit
    EXPECT_TRUE(flows.empty());
}

TEST_F(OpponentItemsTest, BeforeTheFirstRewardsOnlyTheRecipeIsOffered) {
    app::OpponentItems* items = kit(false);
    EXPECT_FALSE(items->truckButton->activeSelf());
    EXPECT_TRUE(items->recipeButton->activeSelf());
}

TEST_F(OpponentItemsTest, TheEndScreensTemplateBindsTheKitQuietly) {
    app::registerHubScreens();
    // The capture has to start before the screen opens, because binding problems are logged while
    // it is being built.
    eng::LogCapture log;
    auto* screen = openScreen<app::ScreenEndGame>("EndGameScreen");
    ASSERT_TRUE(screen && screen->opponentItems);
    EXPECT_TRUE(screen->opponentItems->truckButton && screen->opponentItems->recipeIcon);
    // (Texts are untranslated here: the fixture loads no language.)
    EXPECT_FALSE(log.containsPart("not found in template"));
    EXPECT_FALSE(log.containsPart("No rig"));
    EXPECT_FALSE(log.containsPart("No cell template"));
}

}  // namespace
