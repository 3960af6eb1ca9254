// One manual two-player player with the recipe manager of the recipe tests,
// for the player's turn and recipe-slot tests.
#pragma once

#include <memory>

#include "../recipes/RecipeFixture.h"
#include "app/match/Player.h"
#include "app/shell/Main.h"

namespace match_test {

class PlayerRecipeFixture : public recipes_test::RecipeFixture {
protected:
    PlayerRecipeFixture() {
        app::Main::isSinglePlayerFlow = false;
        initialize();
        player = std::make_shared<app::Player>(app::AccountData{}, true,
                                               app::Player::PlayerControlType::Manual);
        turnOwner = player.get();
    }
    ~PlayerRecipeFixture() override { app::Main::isSinglePlayerFlow = false; }

    app::RecipePtr equip(int slot, int id) {
        app::RecipePtr recipe = manager->CreateRecipe(player.get(), {id, 1}, slot, 1);
        player->setRecipe(slot, recipe);
        return recipe;
    }
    void charge(app::TileType type, int n) {
        for (int i = 0; i < n; ++i)
            player->AddToTileInventory(type);
    }

    app::PlayerPtr player;
};

}  // namespace match_test
