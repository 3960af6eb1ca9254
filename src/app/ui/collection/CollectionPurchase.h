// The steps of a purchase on the collection, detail and tier comparison
// screens. Coins are taken when there are enough; short, the diamond prompt
// is asked to sell the missing coins. A recipe or truck bought levels up
// one when owned, else it is owned with its unlock sound; an outfit not yet
// owned is owned with its sound. A truck's default recipe comes with it.
#pragma once

namespace eng {
class World;
}

namespace pw {
class Screen;
}

namespace app {

class CollectionItemSaveData;
class RecipeSaveData;
class TruckSaveData;

namespace Save {
class PlayerData;
}

// Takes `price` coins and returns true; coins short, plays the click sound
// of `clickOnShort` (when given), asks the diamond prompt for the missing
// coins, opens it and returns false.
bool PayCollectionCoins(pw::Screen* clickOnShort, Save::PlayerData& player, int price);

// Levels an owned recipe up one, or owns it with the unlock sound; true
// when it was owned by this step.
bool StepRecipePurchase(eng::World& world, RecipeSaveData& recipe);

// Levels an owned truck up one, or owns it with the unlock sound; true
// when it was owned by this step.
bool StepTruckPurchase(eng::World& world, TruckSaveData& truck);

// Owns an outfit not yet owned, with its unlock sound; true when it was
// owned by this step.
bool StepOutfitPurchase(eng::World& world, CollectionItemSaveData& outfit);

// Owns the default recipe of truck `truckId` unless it is owned already,
// unlocking it first when `unlock`.
void OwnTruckDefaultRecipe(int truckId, bool unlock);

}  // namespace app
