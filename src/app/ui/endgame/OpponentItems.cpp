/*
 * Fills three buttons with the opponent's truck, first recipe and outfit, and turns a tap into the
 * matching prompt. Show copies the profile and sets shown_; the click handlers work from that copy
 * and do nothing until it is there. They look the item up again, ask the inventory whether the
 * player has it, and leave the choice of prompt to Offer.
 */
#include "app/ui/endgame/OpponentItems.h"

#include <nlohmann/json.hpp>

#include "app/common/ConstantsEvent.h"
#include "app/data/Database.h"
#include "app/data/OutfitData.h"
#include "app/data/RecipeData.h"
#include "app/data/TruckData.h"
#include "app/data/save/InventoryData.h"
#include "app/data/save/OutfitSaveData.h"
#include "app/data/save/RecipeSaveData.h"
#include "app/data/save/TruckSaveData.h"
#include "app/ui/TemplateRefs.h"
#include "app/ui/prompts/ScreenPromptItemUnlocked.h"
#include "app/ui/prompts/ScreenQuickBuyPopup.h"
#include "engine/assets/component_registry.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"

namespace app {

namespace {

void opponentShow(eng::GameObject* object, bool on) {
    if (object) object->setActive(on);
}

}  // namespace

void OpponentItems::Show(const AccountData& opponent, bool offerTruckAndOutfit) {
    opponent_ = opponent;
    shown_ = true;
    // These lookups can come back null for an item that is not in the database; a null hides the
    // button and leaves its icon untouched.
    const TruckData* truck = Database::Trucks().get(opponent.Truck.ID);
    const RecipeData* recipe =
        opponent.Recipes.empty() ? nullptr : Database::Recipes().get(opponent.Recipes.front().ID);
    // An outfit id of -1 means the opponent wears none, so it is not looked up.
    const OutfitData* outfit = opponent.PlayerData.OutfitID == -1
                                   ? nullptr
                                   : Database::Outfits().get(opponent.PlayerData.OutfitID);
    // The campaign's own truck is never for sale.
    const bool truckOnSale = truck && opponent.Truck.ID <= TruckSaveData::kLastBuiltInTruckId;
    // The offer flag holds back the truck and outfit only; the recipe button depends on the recipe
    // alone.
    opponentShow(truckButton, offerTruckAndOutfit && truckOnSale);
    opponentShow(recipeButton, recipe != nullptr);
    opponentShow(outfitButton, offerTruckAndOutfit && outfit != nullptr);
    // The truck is drawn at the opponent's own tier, while the recipe sprite is asked for with a
    // fixed 1.
    if (truck && truckIcon) truckIcon->setSprite(truck->GetSprite(opponent.Truck.Tier));
    if (recipe && recipeIcon) recipeIcon->setSprite(recipe->GetSprite(1));
    if (outfit && outfitIcon) outfitIcon->setSprite(outfit->OutfitSprite());
}

// The flow event carries no item, so the item is left in the static field of the screen about to
// open. It must be set before the dispatch.
void OpponentItems::Offer(InventoryItem item, bool alreadyHave) {
    if (alreadyHave) {
        ScreenPromptItemUnlocked::SelectedItem = item;
        ConstantsEvent::dispatchFlow(FLOW::PROMPT_ITEM_UNLOCKED_OPEN);
    } else {
        ScreenQuickBuyPopup::SelectedItem = item;
        ConstantsEvent::dispatchFlow(FLOW::QUICK_BUY_POPUP_OPEN);
    }
}

void OpponentItems::OnClickBuyTruck() {
    InventoryData* inventory = Database::InventoryData();
    if (!shown_ || !inventory || !Database::Trucks().get(opponent_.Truck.ID)) return;
    const int id = opponent_.Truck.ID;
    Offer({InventoryItemType::Truck, id}, inventory->GetTruckData(id).Owned());
}

void OpponentItems::OnClickBuyRecipe(int slot) {
    InventoryData* inventory = Database::InventoryData();
    // The slot is checked against the copied profile, so an opponent without recipes makes slot 0
    // a tap that does nothing.
    if (!shown_ || !inventory || slot < 0 || slot >= static_cast<int>(opponent_.Recipes.size()))
        return;
    const int id = opponent_.Recipes[static_cast<std::size_t>(slot)].ID;
    if (!Database::Recipes().get(id)) return;
    Offer({InventoryItemType::Recipe, id}, inventory->GetRecipeData(id).Unlocked());
}

void OpponentItems::OnClickBuyOutfit() {
    InventoryData* inventory = Database::InventoryData();
    const int id = opponent_.PlayerData.OutfitID;
    // Show hides the button in the same cases, but the method is public and tests them again
    // before asking the inventory.
    if (!shown_ || !inventory || id == -1 || !Database::Outfits().get(id)) return;
    Offer({InventoryItemType::Outfit, id}, inventory->GetOutfitData(id).Owned());
}

void OpponentItems::registerType() {
    eng::ComponentRegistry::add<OpponentItems>(
        "OpponentItems", [](OpponentItems& c, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "truckButton", c.truckButton);
            bindRef(ctx, f, "recipeButton", c.recipeButton);
            bindRef(ctx, f, "outfitButton", c.outfitButton);
            bindRef(ctx, f, "truckIcon", c.truckIcon);
            bindRef(ctx, f, "recipeIcon", c.recipeIcon);
            bindRef(ctx, f, "outfitIcon", c.outfitIcon);
            // The click handlers keep the component's raw address, so the component has to exist
            // for as long as its buttons can be clicked.
            OpponentItems* self = &c;
            wireClick(ctx, f, "truckButton", [self] { self->OnClickBuyTruck(); });
            wireClick(ctx, f, "recipeButton", [self] { self->OnClickBuyRecipe(0); });
            wireClick(ctx, f, "outfitButton", [self] { self->OnClickBuyOutfit(); });
        });
}

}  // namespace app
