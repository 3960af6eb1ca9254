/*
 * Drives the recipe-slot, leave, wrong-truck and truck-move prompts from their real templates and
 * checks the save records and flow events that their clicks leave behind. Where a prompt takes
 * input, the test puts it in static members first, then opens the prompt and calls its click
 * handlers directly. That order matters because open() runs the first frame before it returns, and
 * the trays and texts are checked right after it. The recipe tests start from truckWith, which
 * brings truck 0 back to a known recipe list.
 */
#include "app/ui/prompts/ScreenCollectionPrompts.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/data/WorldData.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/TruckSaveData.h"
#include "app/ui/prompts/EconomyFixture.h"
#include "app/ui/prompts/ScreenPromptCloseApp.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/label.h"

namespace {

using app::FLOW;
using app::InventoryItemType;

class CollectionPromptsTest : public test::EconomyFixture {
protected:
    CollectionPromptsTest() { app::ScreenPromptCloseApp::resetForTests(); }
    // The leave test stores lambdas in static members that capture its locals by reference, so the
    // static state is reset once the test is over.
    ~CollectionPromptsTest() override { app::ScreenPromptCloseApp::resetForTests(); }

    // Truck 0 in the current kingdom at `level`: its own recipe, then
    // `extra` of the others (other[0], other[1] ...).
    app::TruckSaveData& truckWith(int level, std::size_t extra) {
        app::TruckSaveData& truck = inventory().GetTruckData(0);
        truck.setLevel(level);
        truck.setAssignedKingdomID(player().KingdomID());
        // Truck and kingdom each hold the other's id, so both sides of the link are set.
        inventory().GetKingdomData(player().KingdomID()).setAssignedTruckID(0);
        // Taking recipes off the back keeps the front one, the truck's own. A second call in the
        // same test therefore starts from the same list as the first.
        while (truck.RecipeIDs().size() > 1)
            truck.UnequipRecipe(truck.RecipeIDs().back());
        other.clear();
        // The own recipe is left out so that no index into `other` can name it. The empty() check
        // keeps front() from being called on an empty list.
        for (const auto& [id, recipe] : app::Database::Recipes())
            if (truck.RecipeIDs().empty() || id != truck.RecipeIDs().front()) other.push_back(id);
        // `extra` is not checked here; the caller keeps it within other.size().
        for (std::size_t i = 0; i < extra; ++i)
            truck.EquipRecipe(other[i]);
        return truck;
    }
    // Filled anew by each truckWith call, in the order of the recipe table. Entries below `extra`
    // are equipped, the later ones are spare.
    std::vector<int> other;
};

TEST_F(CollectionPromptsTest, OverwritingASlotKeepsTheOwnRecipeFirstAndAppendsTheNewOne) {
    struct Case {
        int slot;
        std::vector<int> after;
    };
    // Indices into `other`; -1 the truck's own recipe.
    const Case cases[] = {{1, {-1, 1, 2}}, {2, {-1, 0, 2}}};
    // Before the click the list is own, other[0], other[1]. Overwriting slot 1 drops other[0],
    // moves other[1] up and appends other[2]; overwriting slot 2 drops other[1] instead.
    for (const Case& c : cases) {
        app::TruckSaveData& truck = truckWith(7, 2);
        const int own = truck.RecipeIDs().front();
        // Both slots must be filled, or the overwrite cases would test nothing.
        ASSERT_EQ(truck.RecipeIDs().size(), 3u);
        app::ScreenPromptAllRecipeSlotsEquipped::SelectedItem = {InventoryItemType::Recipe,
                                                                 other[2]};
        auto* prompt =
            open<app::ScreenPromptAllRecipeSlotsEquipped>("PromptAllRecipeSlotsEquipped");
        ASSERT_TRUE(prompt && prompt->promptTrays[2]);
        // Tray 2 goes with this truck of three recipes; the next test gets tray 0 for a level 1
        // truck without extra ones.
        EXPECT_TRUE(prompt->promptTrays[2]->activeSelf());
        EXPECT_FALSE(prompt->promptTrays[0]->activeSelf());
        if (c.slot == 1)
            prompt->OnClickOverwriteSlot1();
        else
            prompt->OnClickOverwriteSlot2();
        std::vector<int> expected;
        for (int i : c.after)
            expected.push_back(i < 0 ? own : other[static_cast<std::size_t>(i)]);
        EXPECT_EQ(truck.RecipeIDs(), expected) << "slot " << c.slot;
        EXPECT_TRUE(raised(FLOW::PROMPT_ALL_RECIPE_SLOTS_EQUIPPED_CLOSE));
        // The next case opens a prompt with the same id, so this one is removed first.
        world->destroyImmediate(&prompt->gameObject());
    }
}

TEST_F(CollectionPromptsTest, ATruckWithoutTheSlotOrAWrongItemChangesNothing) {
    app::TruckSaveData& truck = truckWith(1, 0);
    // A copy, so that a change to the truck's list would show in the comparisons below.
    const std::vector<int> before = truck.RecipeIDs();
    app::ScreenPromptAllRecipeSlotsEquipped::SelectedItem = {InventoryItemType::Recipe, 5};
    auto* prompt = open<app::ScreenPromptAllRecipeSlotsEquipped>("PromptAllRecipeSlotsEquipped");
    EXPECT_TRUE(prompt->promptTrays[0]->activeSelf());
    prompt->OnClickOverwriteSlot2();  // used to index past the truck's recipes
    EXPECT_EQ(truck.RecipeIDs(), before);
    // The selection changes while the prompt is still open. A truck id is no recipe, so the click
    // must not put 5 into the list.
    app::ScreenPromptAllRecipeSlotsEquipped::SelectedItem = {InventoryItemType::Truck, 5};
    prompt->OnClickOverwriteSlot1();
    EXPECT_EQ(truck.RecipeIDs(), before);
}

TEST_F(CollectionPromptsTest, TheLeavePromptStaysOnCloseAppAndClosesOnCancel) {
    int closeApp = 0;
    int cancel = 0;
    app::ScreenPromptCloseApp::PromptMessage = "Leave the kitchen?";
    app::ScreenPromptCloseApp::OnCloseAppAction = [&] { ++closeApp; };
    app::ScreenPromptCloseApp::OnCancelAction = [&] { ++cancel; };
    auto* prompt = open<app::ScreenPromptCloseApp>("PromptCloseAppScreen");
    ASSERT_TRUE(prompt && prompt->promptText);
    EXPECT_EQ(prompt->promptText->text(), "Leave the kitchen?");
    // Opening the prompt switches the game's input off.
    EXPECT_FALSE(pw::InputManager::enabled);
    prompt->OnClickCloseApp();
    EXPECT_EQ(closeApp, 1);
    // Checked before the cancel click, because both clicks act on the same prompt and only the
    // second may raise the close flow.
    EXPECT_FALSE(raised(FLOW::PROMPT_CLOSE_APP_CLOSE));
    prompt->OnClickClose();
    EXPECT_EQ(cancel, 1);
    EXPECT_TRUE(raised(FLOW::PROMPT_CLOSE_APP_CLOSE));
}

TEST_F(CollectionPromptsTest, TheWrongTruckPromptLeadsToTheTrucks) {
    auto* prompt = open<app::ScreenPromptIncorrectTruck>("PromptIncorrectTruck");
    ASSERT_TRUE(prompt);
    prompt->GoToTrucks();
    EXPECT_TRUE(raised(FLOW::PROMPT_INCORRECT_TRUCK_CLOSE));
    EXPECT_TRUE(raised(FLOW::UPGRADE_OPEN));
}

TEST_F(CollectionPromptsTest, ATruckWorkingElsewhereMovesHereOnYes) {
    player().setKingdomID(0);
    // By id each time: making one kingdom's record may move the others.
    auto kingdom = [this](int id) -> app::KingdomSaveData& {
        return inventory().GetKingdomData(id);
    };
    kingdom(1);
    kingdom(0).setUnlocked(true);
    // Each kingdom starts with its own truck: truck 0 here in kingdom 0, truck 1 in kingdom 1.
    inventory().GetTruckData(0).setAssignedKingdomID(0);
    kingdom(0).setAssignedTruckID(0);
    inventory().GetTruckData(1).setAssignedKingdomID(1);
    kingdom(1).setAssignedTruckID(1);
    app::ScreenPromptTruckAlreadyEquipped::SelectedItem = {InventoryItemType::Truck, 1};
    auto* prompt = open<app::ScreenPromptTruckAlreadyEquipped>("PromptTruckAlreadyEquipped");
    ASSERT_TRUE(prompt && prompt->messageText);
    EXPECT_EQ(prompt->previousWorld, 1);
    EXPECT_FALSE(prompt->messageText->text().empty());
    prompt->OnClickYes();
    // Yes moves truck 1 here. Kingdom 1 is left without a truck and the displaced truck 0 without
    // a kingdom, both written as -1, so no stale link remains on either side.
    EXPECT_EQ(kingdom(0).AssignedTruckID(), 1);
    EXPECT_EQ(kingdom(1).AssignedTruckID(), -1);
    EXPECT_EQ(inventory().GetTruckData(0).AssignedKingdomID(), -1);
    EXPECT_TRUE(raised(FLOW::PROMPT_TRUCK_ALREADY_EQUIPPED_CLOSE));
}

TEST_F(CollectionPromptsTest, TheMovePromptForATruckWorkingNowhereClosesItself) {
    inventory().GetTruckData(2).setAssignedKingdomID(-1);
    app::ScreenPromptTruckAlreadyEquipped::SelectedItem = {InventoryItemType::Truck, 2};
    // Capture starts before open() because the message is logged while the prompt opens.
    eng::LogCapture log;
    auto* prompt = open<app::ScreenPromptTruckAlreadyEquipped>("PromptTruckAlreadyEquipped");
    ASSERT_TRUE(prompt);
    EXPECT_TRUE(log.containsPart("Truck 2 works in no kingdom"));
    // No click was made: opening alone raises the close flow when there is no kingdom to move the
    // truck from.
    EXPECT_TRUE(raised(FLOW::PROMPT_TRUCK_ALREADY_EQUIPPED_CLOSE));
}

}  // namespace
