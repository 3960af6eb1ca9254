// A match for recipe tests: a world with a recipe manager, recipe records
// made in code, players that follow the recipe rules of the turn cycle, a
// board that queues fire steps until told it is idle, and an effect runner
// that records what it is asked to run.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/data/RecipeData.h"
#include "app/match/MatchContext.h"
#include "app/recipes/Recipe.h"
#include "app/recipes/RecipeButton.h"
#include "app/recipes/RecipeManager.h"
#include "app/recipes/RecipeSpine.h"
#include "engine/world.h"
#include "pw/scheduling/Timer.h"
#include "pw/scheduling/UnscaledUpdate.h"

namespace recipes_test {

// A player as the recipes see it: an uncapped tile inventory that charges
// its recipes, moves that disable Ready recipes when spent.
class FakeOwner : public app::RecipeOwner {
public:
    // The flag is held by pointer and read on each use, so a test can change the mode after the
    // owner is built. The bool has to outlive the owner.
    FakeOwner(bool local, const bool* singlePlayer) : local_(local), single_(singlePlayer) {}

    bool IsLocal() const override { return local_; }
    Control ControlType() const override { return control; }
    int MoveActionsAvailable() const override { return moves; }
    // Spending the last move disables the recipes that are active. Starting from 3, the third call
    // does so. The count has no floor and goes negative on further calls.
    void UseMoveAction() override {
        --moves;
        if (moves <= 0)
            for (auto& r : recipes)
                if (r->IsActive()) r->Disable();
    }
    // In single-player only the used recipe rests for the turn; with two players all of this
    // owner's recipes do. Progress is refreshed last, so it reflects the deactivated state.
    void RecipeUsed(app::MatchRecipe& recipe) override {
        if (*single_)
            recipe.DeactivateForTurn();
        else
            for (auto& r : recipes)
                r->DeactivateForTurn();
        UpdateRecipeProgress();
    }
    // Clamps at zero: charging 3 with 2 held leaves 0. Progress is not refreshed here; that waits
    // for RecipeUsed or the next inventory gain.
    void UseTilesFromInventory(app::TileType type, int count) override {
        inventory[type] = std::max(0, inventory[type] - count);
    }
    // The counter goes up once per call, not per recipe, and OnNewTurn follows Unlock only when a
    // new turn begins.
    void UnlockAllRecipes(bool newTurn) override {
        ++unlocks;
        for (auto& r : recipes) {
            r->Unlock();
            if (newTurn) r->OnNewTurn();
        }
    }
    void AddLikes(float v) override { likes += v; }
    void UpdateLikesObjective(float v) override { objective += v; }

    void UpdateRecipeProgress() {
        for (auto& r : recipes) {
            // Types never held are skipped, and testing with count avoids adding empty entries to
            // the map. The total is updated after all of a recipe's types have been reported.
            for (app::TileType type : r->TileTypes())
                if (inventory.count(type)) r->UpdateProgressDict(inventory[type], type);
            r->UpdateProgress();
        }
    }
    void AddToTileInventory(app::TileType type, int count) {
        inventory[type] += count;
        UpdateRecipeProgress();
    }

    Control control = Control::Manual;
    int moves = 3;
    std::map<app::TileType, int> inventory;
    std::vector<app::RecipePtr> recipes;
    float likes = 0;
    float objective = 0;
    int unlocks = 0;

private:
    bool local_;
    const bool* single_;
};

// Stands in for the real effects: it notes the recipe id and a copy of the call, and changes no
// board.
class RecordingRunner : public app::RecipeEffectRunner {
public:
    void Run(app::Recipe& recipe, const app::RecipeEffectCall& call) override {
        runs.push_back({recipe.AccountRecipeData().ID, call});
    }
    // The trailing underscore keeps the type's name apart from the Run method.
    struct Run_ {
        int recipeId;
        app::RecipeEffectCall call;
    };
    std::vector<Run_> runs;
};

// A record in code: costs per food type and the tier texts.
inline app::RecipeData makeRecord(int id, int meat, int veg,
                                  std::string effects = "[DESTROY:TileMeat]",
                                  std::string package = "recipes/none", std::string name = "none") {
    // The three tiers get the same effect text, so the level a test picks does not change which
    // effects it sees.
    app::RecipeData record;
    record.id = id;
    record.name = "recipe_name_" + std::to_string(id);
    record.meat = meat;
    record.plants = veg;
    record.effectType1 = record.effectType2 = record.effectType3 = std::move(effects);
    record.animationAssetPath = std::move(package);
    record.animationAssetName = std::move(name);
    // Has to follow the tier texts, since it parses what they hold at this moment.
    record.ParseEffectTexts();
    return record;
}

class RecipeFixture : public ::testing::Test {
public:
    // Wires the manager to plain fields of the fixture, so tests steer it by setting those fields
    // and read results from the recorded lists. The hooks capture this fixture and must not be
    // called after it is gone.
    RecipeFixture() {
        pw::Timer::resetForTests();
        manager = world.createObject("RecipeManager")->addComponent<app::RecipeManager>();
        match.Attach();
        match.recipes.set(manager);
        // Unknown ids give null. The pointers stay valid when more records are added, because map
        // nodes do not move.
        manager->recipeLookup = [this](int id) -> const app::RecipeData* {
            auto it = records.find(id);
            return it == records.end() ? nullptr : &it->second;
        };
        app::RecipeContext& ctx = manager->Context();
        ctx.match.isSinglePlayer = [this] { return singlePlayer; };
        ctx.match.turnOwner = [this]() -> app::RecipeOwner* { return turnOwner; };
        ctx.match.tutorialCompleted = [](app::TUTORIAL_STEP) { return true; };
        ctx.match.tutorialStep = [] { return app::TUTORIAL_STEP::SELECT_TRUCK; };
        ctx.match.onlineActive = [this] { return online; };
        ctx.match.sendMatchState = [this](int op, const std::string& json) {
            sent.push_back(std::to_string(op) + " " + json);
        };
        ctx.match.playSound = [this](const std::string& field, int, float) {
            sounds.push_back(field);
        };
        // By default the match has no recipes to preload; tests that need some replace this hook
        // before initialize.
        ctx.match.matchRecipes = [] { return std::vector<app::AccountRecipeData>{}; };
        // With boardIdle set the step runs at once, inside this call. Clear the flag to hold steps
        // back, then call runQueued to release them in order.
        ctx.board.enqueueRecipe = [this](std::function<void()> step) {
            queued.push_back(std::move(step));
            if (boardIdle) runQueued();
        };
        ctx.board.addGridAction = [this](const app::GridActionPtr& a) { actions.push_back(a); };
        ctx.board.removeGridAction = [this](const app::GridActionPtr& a) {
            actions.erase(std::remove(actions.begin(), actions.end(), a), actions.end());
        };
        ctx.board.setInputLocked = [this](bool on) { inputLocked = on; };
        ctx.board.spawnFireText = [this] { ++fireTexts; };
        ctx.board.checkIdleActions = [this] { ++idleChecks; };
        ctx.effects = &runner;
        // Ids 0 and 1 are taken here, and emplace does not overwrite, so a test adding records
        // should start from another id.
        records.emplace(0, makeRecord(0, 3, 2));
        records.emplace(1, makeRecord(1, 2, 0, "[CONVERSION:TileMeat]"));
    }
    ~RecipeFixture() override { pw::Timer::resetForTests(); }

    // Call after setting records and hooks.
    void initialize() { manager->Initialize(); }

    // The owner gets the recipe only if one was made, so its list holds no null entries.
    app::RecipePtr create(FakeOwner& owner, int id, int level, int slot = 0, int uses = 1) {
        app::RecipePtr recipe = manager->CreateRecipe(&owner, {id, level}, slot, uses);
        if (recipe) owner.recipes.push_back(recipe);
        return recipe;
    }
    void runQueued() {
        while (!queued.empty()) {
            // The step is moved out and popped before it runs, because it may queue further steps
            // and reenter this loop.
            auto step = std::move(queued.front());
            queued.pop_front();
            step();
        }
    }
    // Raises the unscaled update first and then steps the world, both with the same time step.
    void frame(float dt = 1.0f / 60) {
        pw::unscaledUpdateEvent().raise(dt);
        world.step(dt);
    }
    // Runs whole frames until the time is covered, so 5 seconds at the default step is about 300
    // frames.
    void frames(float seconds, float dt = 1.0f / 60) {
        for (float t = 0; t < seconds; t += dt)
            frame(dt);
    }

    eng::World world;
    app::MatchContext match{world};
    app::RecipeManager* manager = nullptr;
    std::map<int, app::RecipeData> records;
    RecordingRunner runner;
    bool singlePlayer = false;
    bool online = false;
    bool boardIdle = true;
    bool inputLocked = false;
    int fireTexts = 0;
    int idleChecks = 0;
    std::deque<std::function<void()>> queued;
    std::vector<app::GridActionPtr> actions;
    std::vector<std::string> sent;
    std::vector<std::string> sounds;
    // Both owners keep the address of singlePlayer, so one change to the flag reaches both.
    FakeOwner local{true, &singlePlayer};
    FakeOwner other{false, &singlePlayer};
    app::RecipeOwner* turnOwner = &local;
};

}  // namespace recipes_test
