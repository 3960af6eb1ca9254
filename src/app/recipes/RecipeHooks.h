// What the recipes of a match need from the rest of the match, gathered in
// one place so that the players, the board view and the battle stage can
// be plugged in as they exist (and replaced by doubles in tests).
//
// The player side is the match's RecipeOwner; the hook structs are the
// board, the stage and the shell. An empty hook is filled by
// RecipeContext::fillDefaults with the answer of the world's running match
// (its MatchContext) where there is one, otherwise with a safe no-op that
// keeps the match moving (a fire step runs at once, a fade completes at
// once).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/data/RecipeEffect.h"
#include "app/data/RecipeEffectSet.h"
#include "app/data/RemoteGameplayData.h"
#include "app/data/TUTORIAL_STEP.h"
#include "app/data/TileType.h"
#include "app/data/online/AccountRecipeData.h"
#include "app/grid/GridAction.h"
#include "app/match/RecipeOwner.h"
#include "engine/curve.h"
#include "engine/event.h"
#include "engine/math.h"

namespace eng {
class World;
}

namespace app {

class Recipe;

// One bound board effect of a fired recipe: the effect, the tile type it
// works on (TileBlank when its group names none) and the group's whole list.
struct RecipeEffectCall {
    RecipeEffect effect = RecipeEffect::CONVERSION;
    TileType tile = TileType::TileBlank;
    TileTypeList tiles;
    bool operator==(const RecipeEffectCall&) const = default;
};

// Runs the board effects of a fired recipe. Each call decides on the board
// model, records its grid actions and, when they have played, gives the
// board back (unlocks the owner's recipes, runs the idle step, raises
// Recipe::EnableRecipeButtons).
class RecipeEffectRunner {
public:
    virtual ~RecipeEffectRunner() = default;
    virtual void Run(Recipe& recipe, const RecipeEffectCall& call) = 0;
};

// The board view as a firing uses it.
struct RecipeBoardHooks {
    std::function<void(bool)> setInputLocked;
    // Queues the fire step for the board's idle step.
    std::function<void(std::function<void()>)> enqueueRecipe;
    std::function<void(const GridActionPtr&)> addGridAction;
    std::function<void(const GridActionPtr&)> removeGridAction;
    // The board's idle step (used when a firing has nothing to hand back).
    std::function<void()> checkIdleActions;
    // The floating "0" at the origin as a cascade text, in white: its combo
    // word is one draw of the level's seeded session.
    std::function<void()> spawnFireText;
    // The board's darkening; `done` runs when a fade-out has ended.
    std::function<void(bool on, std::function<void()> done)> tintBottomScreen;
};

// The battle stage as the firing animation uses it.
struct RecipeStageHooks {
    // World position of the turn owner's avatar.
    std::function<eng::Vec3()> avatarPosition;
    // The front customer of the turn owner's queue eats at `speed`; `eaten`
    // runs with that customer's id when the eating ends. False: no customer.
    std::function<bool(float speed, std::function<void(int customer)> eaten)> frontCustomerEat;
    std::function<void(int customer, bool turnOwnerIsLocal)> moveHeartToBar;
    std::function<void(bool turnOwnerIsLocal, float speed, bool recipeAnimation)>
        moveCustomersInLine;
    // Shakes the stage background (seconds, magnitude, damping speed).
    std::function<void(float, float, float)> shakeBackground;
    // The stage pan at a turn change; the buttons' slide reuses it.
    float turnChangeTweenDuration = 0.5f;
    eng::AnimationCurve turnChangeTweenCurve = eng::AnimationCurve::easeInOut(0, 0, 1, 1);
};

// The shell, the network and the turn cycle as the recipes read them.
struct RecipeMatchHooks {
    std::function<bool()> isSinglePlayer;
    std::function<RecipeOwner*()> turnOwner;
    std::function<const RemoteGameplayData&()> tuning;
    std::function<bool()> onlineActive;
    std::function<void(int opCode, const std::string& json)> sendMatchState;
    std::function<void()> usedRecipeQuest;
    std::function<bool(TUTORIAL_STEP)> tutorialCompleted;
    std::function<TUTORIAL_STEP()> tutorialStep;
    // Width over height of the main camera.
    std::function<float()> aspectRatio;
    // A clip of the sound manifest by field (and list index) after `delay`.
    std::function<void(const std::string& field, int index, float delay)> playSound;
    // The recipes of the match whose firing animations are loaded up front:
    // null lets the manager choose (campaign city in single player).
    std::function<std::vector<AccountRecipeData>()> matchRecipes;
    // The turn cycle's turn-change event (true: the turn owner is local).
    eng::Event<bool>* playerTransition = nullptr;
};

struct RecipeContext {
    RecipeMatchHooks match;
    RecipeBoardHooks board;
    RecipeStageHooks stage;
    RecipeEffectRunner* effects = nullptr;
    // The runner made for `effects` when none was given.
    std::shared_ptr<RecipeEffectRunner> defaultEffects;
    std::string defaultRecipeSprite = "recipes/fpo_recipe";

    // Fills every empty hook (see the top of this file) with answers of the
    // world's running match, asked at each call; no world: the no-ops.
    void fillDefaults(const eng::World* world);

    bool singlePlayer() const { return match.isSinglePlayer && match.isSinglePlayer(); }
    RecipeOwner* turnOwner() const { return match.turnOwner ? match.turnOwner() : nullptr; }
    bool turnOwnerIsLocal() const {
        RecipeOwner* owner = turnOwner();
        return owner && owner->IsLocal();
    }
    const RemoteGameplayData& tuning() const;
    void playSound(const std::string& field, int index = 0, float delay = 0) const {
        if (match.playSound) match.playSound(field, index, delay);
    }
};

using RecipeContextPtr = std::shared_ptr<RecipeContext>;

}  // namespace app
