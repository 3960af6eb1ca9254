/*
 * Holds payment and granting as separate steps. The step functions take no coins and check no
 * price, so a caller has to pay first and go on only when that returned true. The state they
 * change lives in the save records passed in.
 */
#include "app/ui/collection/CollectionPurchase.h"

#include <cstdlib>

#include "app/common/ConstantsEvent.h"
#include "app/data/Database.h"
#include "app/data/TruckData.h"
#include "app/data/save/CollectionItemSaveData.h"
#include "app/data/save/InventoryData.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/RecipeSaveData.h"
#include "app/data/save/TruckSaveData.h"
#include "app/ui/collection/CollectionItemInfo.h"
#include "app/ui/collection/CollectionSound.h"
#include "app/ui/prompts/PurchaseHandOver.h"
#include "pw/screens/Screen.h"

namespace app {

bool PayCollectionCoins(pw::Screen* clickOnShort, Save::PlayerData& player, int price) {
    // With 30 coins and a price of 50, left is -20: the prompt is asked for 20 and the coins stay
    // untouched.
    const int left = player.Coins() - price;
    if (left < 0) {
        if (clickOnShort) clickOnShort->PlayButtonClickSFX();
        PurchaseHandOver::Ask(CURRENCY_TYPE::COIN, -1, std::abs(left));
        ConstantsEvent::dispatchFlow(FLOW::PROMPT_PURCHASE_WITH_DIAMONDS_OPEN);
        return false;
    }
    player.setCoins(left);
    return true;
}

bool StepRecipePurchase(eng::World& world, RecipeSaveData& recipe) {
    // False here means the item gained a level, not that the step failed. No maximum level is
    // checked at this point.
    if (recipe.Owned()) {
        recipe.setLevel(recipe.Level() + 1);
        return false;
    }
    PlayCollectionSound(world, "sfxUIRecipeUnlock");
    recipe.setOwned(true);
    return true;
}

bool StepTruckPurchase(eng::World& world, TruckSaveData& truck) {
    if (truck.Owned()) {
        truck.setLevel(truck.Level() + 1);
        return false;
    }
    PlayCollectionSound(world, "sfxUITruckUnlock");
    truck.setOwned(true);
    return true;
}

bool StepOutfitPurchase(eng::World& world, CollectionItemSaveData& outfit) {
    if (outfit.Owned()) return false;
    PlayCollectionSound(world, "sfxUIOutfitUnlock");
    outfit.setOwned(true);
    return true;
}

// An unknown truck or unloaded saves change nothing, and a recipe already owned keeps its unlocked
// state even when unlock is set.
void OwnTruckDefaultRecipe(int truckId, bool unlock) {
    const TruckData* data = Database::Trucks().get(truckId);
    InventoryData* inventory = Database::InventoryData();
    if (!data || !inventory) return;
    RecipeSaveData& own = inventory->GetRecipeData(data->DefaultRecipeID());
    if (own.Owned()) return;
    if (unlock) own.setUnlocked(true);
    own.setOwned(true);
}

}  // namespace app
