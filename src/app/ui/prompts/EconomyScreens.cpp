/*
 * Adds each screen type of the economy and prompt group to the registry through its own
 * registerType, then connects the collection code to one of the prompts. It holds no state of its
 * own; the connection is a static callback that stays set after the call.
 */
#include "app/ui/prompts/EconomyScreens.h"

#include "app/data/save/CollectionFeedback.h"
#include "app/ui/ScreenProgressionRewards.h"
#include "app/ui/currency/ScreenInventoryDisplay.h"
#include "app/ui/prompts/ScreenCollectionPrompts.h"
#include "app/ui/prompts/ScreenInLevelPrompt.h"
#include "app/ui/prompts/ScreenPromptCloseApp.h"
#include "app/ui/prompts/ScreenPromptItemUnlocked.h"
#include "app/ui/prompts/ScreenPromptNotEnoughDiamonds.h"
#include "app/ui/prompts/ScreenPromptPurchaseWithCoins.h"
#include "app/ui/prompts/ScreenPromptPurchaseWithDiamonds.h"
#include "app/ui/prompts/ScreenQuickBuyPopup.h"

namespace app {

// A new screen of this group needs its call here as well as its own registerType.
void registerEconomyScreens() {
    ScreenInventoryDisplay::registerType();
    ScreenPromptPurchaseWithDiamonds::registerType();
    ScreenPromptPurchaseWithCoins::registerType();
    ScreenPromptNotEnoughDiamonds::registerType();
    ScreenBuyRecipeRefill::registerType();
    ScreenOutOfMoves::registerType();
    ScreenQuickBuyPopup::registerType();
    ScreenPromptItemUnlocked::registerType();
    ScreenProgressionRewards::registerType();
    ScreenPromptCloseApp::registerType();
    ScreenPromptAllRecipeSlotsEquipped::registerType();
    ScreenPromptRecipeAlreadyEquipped::registerType();
    ScreenPromptTruckAlreadyEquipped::registerType();
    ScreenPromptIncorrectTruck::registerType();
    // A truck with every slot taken names the recipe waiting for one.
    CollectionFeedback::selectRecipeForSlotPrompt = [](int recipeId) {
        // Captures nothing, so it can run long after this function returns. Recipe 7 makes the
        // selection {Recipe, 7}, overwriting the one before; it has to be set before the prompt
        // reads it.
        ScreenPromptAllRecipeSlotsEquipped::SelectedItem = {InventoryItemType::Recipe, recipeId};
    };
}

}  // namespace app
