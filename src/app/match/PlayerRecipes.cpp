// A player's recipe slots: made from its profile, switched with its turns,
// charged from its tile inventory and fired.
#include <algorithm>
#include <string>

#include "app/common/AppState.h"
#include "app/common/ConstantsApp.h"
#include "app/data/Database.h"
#include "app/match/Player.h"
#include "app/match/PlayerManager.h"
#include "app/recipes/Recipe.h"
#include "app/recipes/RecipeButton.h"
#include "app/recipes/RecipeManager.h"
#include "engine/log.h"

namespace app {

void Player::CreateRecipes() {
    if (Database::Kingdoms().empty()) {
        eng::Log::warning("Database kingoms is null, can not load recipes.");
        return;
    }
    RecipeManager* manager = manager_ ? manager_->Recipes() : nullptr;
    if (!manager) {
        eng::Log::warning("[Player](CreateRecipes) No RecipeManager in the scene");
        return;
    }
    const auto& entries = accountData_.Recipes;
    const int count = std::min(static_cast<int>(entries.size()), kRecipeSlots);
    const bool single = AppState::isSinglePlayerFlow;
    const int zone = ConstantsApp::singlePlayerZoneId;
    for (int i = 0; i < count; ++i) {
        const bool oneUse = entries.size() < 2 || !single || (i != 0 && zone < 13);
        auto& slot = recipes_[static_cast<std::size_t>(i)];
        slot = manager->CreateRecipe(this, entries[static_cast<std::size_t>(i)], i, oneUse ? 1 : 0);
        if (slot && entries.size() > 1 && single && (i == 0 || zone > 12))
            if (app::RecipeButton* button = slot->RecipeButton())
                button->SetState(RecipeState::Used);
    }
    if (!single) DisableRecipes();
}

void Player::UpdateRecipeProgress() {
    for (const auto& recipe : recipes_) {
        if (!recipe) continue;
        for (TileType type : recipe->TileTypes())
            if (auto it = tileInventory_.find(type); it != tileInventory_.end())
                recipe->UpdateProgressDict(it->second, type);
        recipe->UpdateProgress();
    }
}

void Player::setRecipe(int slot, std::shared_ptr<Recipe> recipe) {
    if (slot >= 0 && slot < kRecipeSlots)
        recipes_[static_cast<std::size_t>(slot)] = std::move(recipe);
}

void Player::EnableRecipes() {
    for (const auto& recipe : recipes_)
        if (recipe) recipe->Enable();
}

void Player::DisableRecipes() {
    for (const auto& recipe : recipes_)
        if (recipe) recipe->SetState(RecipeState::Disabled);
}

void Player::UnlockAllRecipes(bool newTurn) {
    for (const auto& recipe : recipes_) {
        if (!recipe) continue;
        recipe->Unlock();
        if (newTurn) recipe->OnNewTurn();
    }
}

void Player::RecipeUsed(Recipe& used) {
    if (AppState::isSinglePlayerFlow) {
        used.DeactivateForTurn();
    } else {
        for (const auto& recipe : recipes_)
            if (recipe) recipe->DeactivateForTurn();
    }
    UpdateRecipeProgress();
}

void Player::RechargeRecipe(int slot) {
    if (slot < 0 || slot >= kRecipeSlots) return;
    if (const auto& recipe = recipes_[static_cast<std::size_t>(slot)]) recipe->Recharge();
}

void Player::Reactivate1PRecipesFromMoveExtension() {
    for (const auto& recipe : recipes_)
        if (recipe && recipe->State() == RecipeState::Disabled) recipe->Enable();
}

bool Player::UseRecipe(int slot) {
    if (slot < 0 || slot >= kRecipeSlots || !recipes_[static_cast<std::size_t>(slot)]) {
        eng::Log::warning("[Player](UseRecipe) No recipe in slot " + std::to_string(slot));
        return false;
    }
    return recipes_[static_cast<std::size_t>(slot)]->Click();
}

}  // namespace app
