// A player's recipe slots: made from its profile, switched with its turns,
// charged from its tile inventory and fired.
#include <algorithm>
#include <string>

#include "app/common/AppState.h"
#include "app/common/ConstantsApp.h"
#include "app/data/Database.h"
#include "app/match/MatchRecipe.h"
#include "app/match/MatchRecipes.h"
#include "app/match/Player.h"
#include "app/match/PlayerManager.h"
#include "engine/log.h"

namespace app {

// Needs the manager to be set and its match to have recipes; otherwise it logs and the slots stay
// as they were. Profile entries beyond kRecipeSlots are ignored.
void Player::CreateRecipes() {
    if (Database::Kingdoms().empty()) {
        eng::Log::warning("Database kingoms is null, can not load recipes.");
        return;
    }
    MatchRecipes* manager = manager_ ? manager_->Recipes() : nullptr;
    if (!manager) {
        eng::Log::warning("[Player](CreateRecipes) No RecipeManager in the scene");
        return;
    }
    const auto& entries = accountData_.Recipes;
    const int count = std::min(static_cast<int>(entries.size()), kRecipeSlots);
    const bool single = AppState::isSinglePlayerFlow;
    const int zone = ConstantsApp::singlePlayerZoneId;
    for (int i = 0; i < count; ++i) {
        // In single player with two recipes, slot 0 passes 0; slot 1 passes 1 in zone 5 and 0 in
        // zone 13. Two-player matches and single-entry profiles pass 1.
        const bool oneUse = entries.size() < 2 || !single || (i != 0 && zone < 13);
        manager->Equip(*this, entries[static_cast<std::size_t>(i)], i, oneUse ? 1 : 0);
        MatchRecipe* slot = RecipeIn(i);
        // The exact opposite of oneUse: slots equipped with 0 start as Used. Change both
        // conditions together.
        if (slot && entries.size() > 1 && single && (i == 0 || zone > 12))
            slot->SetButtonState(RecipeState::Used);
    }
    // In two-player matches the recipes wait in Disabled until SetupTurn enables them for the
    // owner's turn.
    if (!single) DisableRecipes();
}

void Player::UpdateRecipeProgress() {
    for (MatchRecipe* recipe : driven_) {
        if (!recipe) continue;
        // Tile types not yet in the inventory are skipped, while a type used down to 0 is still
        // passed on, so its charge can drop. UpdateProgress runs once all counts are in.
        for (TileType type : recipe->TileTypes())
            if (auto it = tileInventory_.find(type); it != tileInventory_.end())
                recipe->UpdateProgressDict(it->second, type);
        recipe->UpdateProgress();
    }
}

void Player::EnableRecipes() {
    for (MatchRecipe* recipe : driven_)
        if (recipe) recipe->Enable();
}

void Player::DisableRecipes() {
    for (MatchRecipe* recipe : driven_)
        if (recipe) recipe->SetState(RecipeState::Disabled);
}

// ResetTurn passes false, so a refill of moves unlocks the recipes without running their OnNewTurn
// step.
void Player::UnlockAllRecipes(bool newTurn) {
    for (MatchRecipe* recipe : driven_) {
        if (!recipe) continue;
        recipe->Unlock();
        if (newTurn) recipe->OnNewTurn();
    }
}

void Player::RecipeUsed(MatchRecipe& used) {
    if (AppState::isSinglePlayerFlow) {
        used.DeactivateForTurn();
    } else {
        for (MatchRecipe* recipe : driven_)
            if (recipe) recipe->DeactivateForTurn();
    }
    // Covers every slot, also in single player, where only the fired recipe was deactivated.
    UpdateRecipeProgress();
}

void Player::RechargeRecipe(int slot) {
    if (MatchRecipe* recipe = RecipeIn(slot)) recipe->Recharge();
}

// Touches only recipes in Disabled, the state DisableRecipes gave them when the moves ran out.
// Those in NotReady or Used stay as they are.
void Player::Reactivate1PRecipesFromMoveExtension() {
    for (MatchRecipe* recipe : driven_)
        if (recipe && recipe->State() == RecipeState::Disabled) recipe->Enable();
}

// The result is the recipe's own answer to the click; an empty slot is logged and gives false.
bool Player::UseRecipe(int slot) {
    MatchRecipe* recipe = RecipeIn(slot);
    if (!recipe) {
        eng::Log::warning("[Player](UseRecipe) No recipe in slot " + std::to_string(slot));
        return false;
    }
    return recipe->Click();
}

}  // namespace app
