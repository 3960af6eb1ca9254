/*
 * Checks how the recipe manager loads animation packages, shares their instances and looks after
 * the buttons of both players. Most tests write small packages into a temporary folder, add
 * records that name them, and initialise the manager with a list of recipes. They then look at the
 * prefabs, the kept packages and the captured log. Hooks and records have to be in place before
 * initialising, because that is when the packages are loaded. One test uses the shipped assets
 * with a world of its own, and the last ones cover two-player loading and the tutorial's effect on
 * button order.
 */
#include "app/recipes/RecipeManager.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/match/Player.h"
#include "app/match/PlayerManager.h"
#include "app/recipes/RecipeFixture.h"
#include "engine/assets/asset_store.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/skeleton_graphic.h"
#include "support/temp_dir.h"

namespace recipes_test {
namespace {

using app::TileType;

// Without QG_ASSETS the folder is relative to the working directory, so the test has to be started
// from the directory that holds assets.
std::filesystem::path shippedAssets() {
    const char* env = std::getenv("QG_ASSETS");
    return env ? std::filesystem::path(env) : std::filesystem::path("assets");
}

// Recipe animation packages in a folder of the test's own.
class RecipeManagerTest : public RecipeFixture {
public:
    RecipeManagerTest() { world.setService(&store); }
    // The store belongs to this class and is destroyed before the world in the base class, so the
    // world must drop its pointer first.
    ~RecipeManagerTest() override { world.setService<eng::AssetStore>(nullptr); }

    // Writes the smallest template that still carries a RecipeSpine. The folder is used exactly as
    // given, while the manager lower-cases the path from a record, so folders meant to be found
    // must be written in lower case.
    void writePackage(const std::string& folder, const std::string& templateName) {
        const auto dir = streaming.path() / "AssetBundles" / folder;
        std::filesystem::create_directories(dir);
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before anything loads it.
        std::ofstream(dir / (templateName + ".prefab.json"))
            << R"({"name": ")" << templateName
            << R"(", "components": [{"type": "RecipeSpine", "animEventPrefix": "fpo"}]})";
    }
    // The hook has to be replaced before initialising, since the manager asks it for the recipes
    // to load at that point.
    void load(std::vector<app::AccountRecipeData> list) {
        manager->Context().match.matchRecipes = [list] { return list; };
        initialize();
    }

    test::TempDir streaming;
    // Built from the path of streaming, which is why that member is declared first.
    eng::AssetStore store{streaming.path(), streaming.path() / "Resources"};
};

// The prefab stays null when the package cannot be opened, yet creating the recipe still gives it
// an animation instance. Without one, firing would have nothing to carry it on to its effect.
TEST_F(RecipeManagerTest, AMissingPackageFallsBackToTheStandInAndDoesNotStall) {
    records.emplace(4, makeRecord(4, 1, 0, "[DESTROY:TileMeat]", "recipes/Missing", "recipe_x"));
    eng::LogCapture log;
    load({{4, 1}});
    EXPECT_TRUE(
        log.contains("[RecipeManager](LoadRecipe) Cannot open asset package "
                     "AssetBundles/recipes/missing"));
    EXPECT_EQ(manager->UniqueRecipePrefab(4), nullptr);
    app::RecipePtr recipe = create(local, 4, 1);
    ASSERT_NE(manager->UniqueRecipeInstance(4), nullptr);
    ASSERT_TRUE(recipe->Click());
    // Enough frames for the firing to play through; the effect must then have run exactly once.
    frames(5.0f);
    EXPECT_EQ(runner.runs.size(), 1u);
}

// The firing animation is drawn as a canvas element (without one nothing
// shows it on the match canvas).
TEST_F(RecipeManagerTest, EachRecipesAnimationIsDrawnOnTheCanvas) {
    writePackage("recipes/drawn", "recipe_drawn");
    records.emplace(4, makeRecord(4, 1, 0, "[DESTROY:TileMeat]", "recipes/drawn", "recipe_drawn"));
    load({{4, 1}});
    create(local, 4, 1);
    app::RecipeSpine* spine = manager->UniqueRecipeInstance(4);
    ASSERT_NE(spine, nullptr);
    EXPECT_NE(spine->gameObject().getComponent<eng::SkeletonGraphic>(), nullptr);
}

// Here the package opens but holds a template of another name. The failure is logged, and the
// package still counts among those loaded.
TEST_F(RecipeManagerTest, APackageWithoutItsTemplateIsLoggedAndKept) {
    writePackage("recipes/empty", "something_else");
    records.emplace(4, makeRecord(4, 1, 0, "[DESTROY:TileMeat]", "recipes/empty", "recipe_x"));
    eng::LogCapture log;
    load({{4, 1}});
    EXPECT_TRUE(
        log.contains("Loaded asset recipe_x is null from bundle path AssetBundles/recipes/empty"));
    EXPECT_EQ(manager->RecipeAssetBundles().size(), 1u);
}

// Recipe 5 names a package that does not exist. Because recipe 4 has already loaded the shared
// template, that package is never opened and nothing is logged about it. This depends on 4 coming
// first in the list.
TEST_F(RecipeManagerTest, ThePlaceholderTemplateLoadsOnceForEveryRecipeNamingIt) {
    writePackage("recipes/fpo", "FPORecipeSpine");
    records.emplace(4, makeRecord(4, 1, 0, "[DESTROY:TileMeat]", "recipes/fpo", "FPORecipeSpine"));
    records.emplace(5,
                    makeRecord(5, 1, 0, "[DESTROY:TileMeat]", "recipes/nowhere", "FPORecipeSpine"));
    eng::LogCapture log;
    load({{4, 1}, {5, 2}});
    EXPECT_FALSE(log.containsPart("nowhere"));
    ASSERT_NE(manager->UniqueRecipePrefab(4), nullptr);
    EXPECT_EQ(manager->UniqueRecipePrefab(5), manager->UniqueRecipePrefab(4));
    EXPECT_EQ(manager->RecipeAssetBundles().size(), 1u);
}

// A refused path must be stopped before anything is opened, so both the manager and the store end
// up without packages.
TEST_F(RecipeManagerTest, UnsafePackagePathsAreRefused) {
    // Each would reach a real package were it followed.
    writePackage("../outside", "recipe_x");
    writePackage("outside", "recipe_x");
    struct Case {
        const char* path;
        const char* logged;
    };
    // Each row pairs the path in the record with the form in the log, which has the AssetBundles
    // prefix and lower-case letters. For example, recipes/../../Outside is logged as
    // AssetBundles/recipes/../../outside, which climbs to the folder beside AssetBundles.
    const Case cases[] = {
        {"../outside", "AssetBundles/../outside"},
        {"recipes/../../Outside", "AssetBundles/recipes/../../outside"},
        {"/outside", "AssetBundles//outside"},
        {"..\\outside", "AssetBundles/..\\outside"},
        {"", "AssetBundles/"},
    };
    std::vector<app::AccountRecipeData> list;
    for (const Case& c : cases) {
        // Ids start at 4 and follow the list size, so the five cases get 4 to 8 and stay clear of
        // the fixture's records 0 and 1.
        const int id = 4 + static_cast<int>(list.size());
        records.emplace(id, makeRecord(id, 1, 0, "[DESTROY:TileMeat]", c.path, "recipe_x"));
        list.emplace_back(id, 1);
    }
    eng::LogCapture log;
    load(list);
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_TRUE(log.contains(std::string("[RecipeManager](LoadRecipe) Refused package path ") +
                                 cases[i].logged))
            << cases[i].path;
        EXPECT_EQ(manager->UniqueRecipePrefab(list[i].ID), nullptr) << cases[i].path;
    }
    EXPECT_TRUE(manager->RecipeAssetBundles().empty());
    EXPECT_TRUE(store.loadedPackages().empty());
}

// The animation is shared by recipe id even when the levels differ, here 1 and 3. Buttons are
// separate, since each player's recipe has its own state.
TEST_F(RecipeManagerTest, OneRecipeIdSharesOneAnimationBetweenBothPlayers) {
    app::RecipePtr mine = create(local, 0, 1);
    app::RecipePtr theirs = create(other, 0, 3);
    EXPECT_EQ(mine->Spine(), theirs->Spine());
    EXPECT_NE(mine->RecipeButton(), theirs->RecipeButton());
    EXPECT_EQ(manager->LocalPlayerRecipes().size(), 1u);
    EXPECT_EQ(manager->RemotePlayerRecipes().size(), 1u);
    EXPECT_EQ(mine->RecipeButton()->gameObject().transform().parent(),
              &manager->recipeCanvas->transform());
}

// A missing button template is an expected setup, so creating the button must log nothing at
// warning level or above.
TEST_F(RecipeManagerTest, WithoutAButtonTemplateThePlainButtonIsMadeQuietly) {
    initialize();
    eng::LogCapture log;
    app::RecipePtr mine = create(local, 0, 1);
    ASSERT_NE(mine->RecipeButton(), nullptr);
    EXPECT_FALSE(log.containsPart("has no RecipeButton"));
    for (const auto& line : log.lines())
        EXPECT_LT(line.level, eng::LogLevel::Warning) << line.text;
}

TEST_F(RecipeManagerTest, LocalButtonsAreSwitchedOffWhileARecipeRuns) {
    initialize();
    app::RecipePtr mine = create(local, 0, 1);
    // Record 0 costs 3 Meat and 2 Veg, so these two calls fill it exactly and make the button
    // usable.
    local.AddToTileInventory(TileType::TileMeat, 3);
    local.AddToTileInventory(TileType::TileVeg, 2);
    ASSERT_TRUE(mine->RecipeButton()->Button()->interactable());
    app::Recipe::DisableRecipeButtons.raise();
    EXPECT_FALSE(mine->RecipeButton()->Button()->interactable());
    app::Recipe::EnableRecipeButtons.raise();
    EXPECT_TRUE(mine->RecipeButton()->Button()->interactable());
    // The enable event goes out on the other player's turn as well, and then it has to leave the
    // local button switched off.
    turnOwner = &other;
    app::Recipe::EnableRecipeButtons.raise();
    EXPECT_FALSE(mine->RecipeButton()->Button()->interactable());
}

// The first manager stays the registered one, both while the second exists and after it is
// destroyed.
TEST_F(RecipeManagerTest, ASecondManagerIsNotRegistered) {
    eng::LogCapture log;
    auto* second = world.createObject("Another")->addComponent<app::RecipeManager>();
    EXPECT_TRUE(
        log.contains("Creating a new instance of RecipeManager when an instance already exists!"));
    EXPECT_EQ(app::RecipeManager::Instance(), manager);
    world.destroy(&second->gameObject());
    // Steps the world so that the destruction is carried out; the second manager's teardown must
    // not clear the registration of the first.
    frame();
    EXPECT_EQ(app::RecipeManager::Instance(), manager);
}

TEST(RecipeManagerShipped, EveryShippedRecipeAnimationLoadsFromItsPackage) {
    eng::World world;
    eng::AssetStore store{shippedAssets(), shippedAssets() / "Resources"};
    world.setService(&store);
    app::RecipeData record =
        makeRecord(0, 1, 0, "[DESTROY:TileMeat]", "recipes/Transform", "recipe_transform");
    auto* manager = world.createObject("RecipeManager")->addComponent<app::RecipeManager>();
    // Gives the same record for any id, so only the animation package matters in this test.
    manager->recipeLookup = [&](int) { return &record; };
    manager->Context().match.matchRecipes = [] {
        return std::vector<app::AccountRecipeData>{{0, 1}};
    };
    eng::LogCapture log;
    manager->Initialize();
    ASSERT_NE(manager->UniqueRecipePrefab(0), nullptr);
    bool single = false;
    FakeOwner owner(true, &single);
    app::RecipePtr recipe = manager->CreateRecipe(&owner, {0, 1}, 0, 0);
    ASSERT_NE(recipe, nullptr);
    // This name comes from the shipped template, which shows that the real animation was loaded
    // and not a replacement.
    EXPECT_EQ(recipe->Spine()->tier1Anim, "transform_t1");
    EXPECT_FALSE(log.containsPart("stand-in"));
    // The store is declared after the world and is destroyed before it, so the world has to let go
    // of it here.
    world.setService<eng::AssetStore>(nullptr);
}

}  // namespace
}  // namespace recipes_test

namespace recipes_test {
namespace {

// Without a list given, a two-player match loads the local player's
// recipes, then the other player's, each once.
TEST_F(RecipeManagerTest, TwoPlayerMatchLoadsTheLocalRecipesThenTheOthers) {
    // The folder is written as r4 and the record names R4, so loading also relies on the path
    // being lower-cased.
    for (int id : {4, 5, 6}) {
        const std::string name = "recipe_" + std::to_string(id);
        writePackage("recipes/r" + std::to_string(id), name);
        records.emplace(
            id, makeRecord(id, 1, 0, "[DESTROY:TileMeat]", "recipes/R" + std::to_string(id), name));
    }
    app::AccountData a, b;
    // Recipe 5 is in both lists at different levels. Four entries must therefore give three
    // packages.
    a.Recipes = {{4, 1}, {5, 2}};
    b.Recipes = {{5, 1}, {6, 3}};
    app::PlayerManager players;
    players.InitializePlayers(
        std::make_shared<app::Player>(a, true, app::Player::PlayerControlType::Manual),
        std::make_shared<app::Player>(b, false, app::Player::PlayerControlType::AI), 3);
    players.setMatch(&match);
    // Clears the fixture's hook, which returns an empty list, so that the manager falls back to
    // the players of the match.
    manager->Context().match.matchRecipes = nullptr;
    initialize();
    for (int id : {4, 5, 6})
        EXPECT_NE(manager->UniqueRecipePrefab(id), nullptr) << id;
    EXPECT_EQ(manager->RecipeAssetBundles().size(), 3u);
}

}  // namespace
}  // namespace recipes_test

#include "app/recipes/RecipeButton.h"
#include "app/singleplayer/ScreenTutorialPopup.h"
#include "engine/ui/canvas.h"

namespace recipes_test {
namespace {

// The tutorial popup's steps lift the first local button above the overlay
// and put it back.
TEST_F(RecipeManagerTest, TheTutorialPopupsStepsLiftTheFirstButton) {
    app::TUTORIAL_STEP step = app::TUTORIAL_STEP::GAMEPLAY_RECIPE;
    // Captures step by reference, so assigning it later changes what the manager sees.
    manager->Context().match.tutorialStep = [&step] { return step; };
    initialize();
    app::RecipePtr mine = create(local, 0, 1);
    ASSERT_NE(mine->RecipeButton(), nullptr);
    app::ScreenTutorialPopup::BeginTutorialStep.raise();
    auto* canvas = mine->RecipeButton()->gameObject().getComponent<eng::Canvas>();
    ASSERT_NE(canvas, nullptr);
    // The button sits at 28 while the recipe step is shown and returns to 15 when the step is
    // completed.
    EXPECT_EQ(canvas->sortOrder(), 28);
    // The current step has already moved on when completion is raised, so the button must drop
    // back even though the step is no longer the recipe one.
    step = app::TUTORIAL_STEP::FTUE_REWARD_CHECKPOINT_1;
    app::ScreenTutorialPopup::CompleteTutorialStep.raise();
    EXPECT_EQ(canvas->sortOrder(), 15);
    // The tutorial event is static and outlives the manager. A handler left behind would be called
    // on a destroyed object, so the event must be empty once the world has stepped.
    world.destroy(&manager->gameObject());
    world.step(1.0 / 60);
    EXPECT_TRUE(app::ScreenTutorialPopup::BeginTutorialStep.empty());
}

}  // namespace
}  // namespace recipes_test
