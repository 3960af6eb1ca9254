/*
 * Sends tile trails across the recipe canvas and checks which recipe's button they reach. The
 * target depends on the owner's tile inventory and on the order of the recipes, so the test
 * changes the inventory between two flights. It also follows the count of active trails down to
 * the callback raised when none is left.
 */
#include "app/recipes/RecipeFixture.h"
#include "engine/game_object.h"
#include "engine/transform.h"

namespace recipes_test {
namespace {

using app::TileType;

class RecipeTrailsTest : public RecipeFixture {
public:
    RecipeTrailsTest() { initialize(); }
};

// The first recipe costs 2 meat and the second 3. With nothing gathered the trail goes to the
// first. After 2 meat the first is full and the second still lacks one, so the next trail goes
// there.
TEST_F(RecipeTrailsTest, TrailsFlyToTheFirstRecipeStillNeedingTheType) {
    records.emplace(4, makeRecord(4, 2, 0));
    records.emplace(5, makeRecord(5, 3, 0));
    app::RecipePtr first = create(local, 4, 1, 0);
    app::RecipePtr second = create(local, 5, 1, 1);
    manager->trailPathDuration = 0.2f;
    int finished = 0;
    manager->onActiveTrailsFinish = [&] { ++finished; };
    auto landing = [&] {
        manager->CreateTileRecipeTrail(TileType::TileMeat, {});
        eng::GameObject* trail = manager->recipeCanvas->findChild("RecipeTrail");
        // Just longer than the path time of 0.2 s, so the trail has arrived but has not yet faded
        // and can still be read.
        frames(0.21f);
        return trail ? trail->transform().localPosition().x : -1.0f;
    };
    EXPECT_FLOAT_EQ(landing(), first->RecipeButton()->transform().localPosition().x);
    frames(1.0f);
    EXPECT_FALSE(manager->HasActiveTrails());
    EXPECT_EQ(finished, 1);
    local.AddToTileInventory(TileType::TileMeat, 2);
    EXPECT_FLOAT_EQ(landing(), second->RecipeButton()->transform().localPosition().x);
    manager->CreateTileRecipeTrail(TileType::TileMeat, {});
    EXPECT_EQ(manager->ActiveTrailCount(), 2u);
    frames(1.0f);
    EXPECT_EQ(finished, 2);  // once, when the last of the two has faded

    // Neither recipe costs candy, and a blank tile is no ingredient, so no trail is made.
    manager->CreateTileRecipeTrail(TileType::TileCandy, {});
    manager->CreateTileRecipeTrail(TileType::TileBlank, {});
    EXPECT_FALSE(manager->HasActiveTrails());
}

}  // namespace
}  // namespace recipes_test
