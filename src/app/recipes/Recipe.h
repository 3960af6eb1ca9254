// One equipped recipe of one player during one match: its scaled costs and
// charge, its state, its button, its firing animation and the board effects
// that run when that animation ends.
//
// In a two-player match a recipe charges from the tiles its owner matches
// (each food type counts up to its own cost) and fires once full; firing
// marks the owner's recipes used for the turn. In single player it does not
// charge: it has uses, and a spent one can be refilled with diamonds.
// Every firing goes through Click: a move is spent at once and the fire step
// waits in the board's queue for an idle board.
//
// Made only by RecipeManager::CreateRecipe (Create here). Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/data/RecipeData.h"
#include "app/data/online/AccountRecipeData.h"
#include "app/match/MatchRecipe.h"
#include "app/match/RecipeState.h"
#include "app/recipes/RecipeHooks.h"
#include "engine/assets/template.h"
#include "engine/event.h"
#include "engine/object.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace app {

class RecipeButton;
class RecipeSpine;

// What the manager hands a new recipe.
struct RecipeParts {
    const RecipeData* record = nullptr;
    AccountRecipeData data;
    int slot = 0;
    RecipeOwner* owner = nullptr;
    eng::World* world = nullptr;
    std::shared_ptr<const eng::Template> buttonTemplate;
    eng::GameObject* canvas = nullptr;  // parent of the button
    RecipeSpine* spine = nullptr;
    std::shared_ptr<const eng::Template> boardFxTemplate;
    int singlePlayerUses = 0;
};

// The effect calls of one tier's sets, in order; effects without a board
// handler bind nothing.
std::vector<RecipeEffectCall> BindRecipeEffects(const RecipeEffectSets& sets);

// Nearest integer, halves to the even neighbour.
int RoundHalfEven(double value);

class Recipe : public std::enable_shared_from_this<Recipe>, public MatchRecipe {
public:
    using RecipeState = app::RecipeState;

    // Horizontal spacing of the buttons per slot on a phone and a tablet.
    static constexpr float RecipeButtonOffset = 280;
    static constexpr float RecipeButtonOffsetTablet = 235;

    // Raised by Click during the recipe tutorial step.
    static inline eng::Event<> MoveToNextTutorialStep;
    // Raised by Click: the local recipe buttons stop taking taps.
    static inline eng::Event<> DisableRecipeButtons;
    // Raised when a firing's board work is done.
    static inline eng::Event<> EnableRecipeButtons;
    // Raised when a recipe fires, with its slot.
    static inline eng::Event<int> OnFired;

    // Builds the button, the costs and the effect list; null without a record.
    static std::shared_ptr<Recipe> Create(RecipeContextPtr context, const RecipeParts& parts);
    ~Recipe();
    Recipe(const Recipe&) = delete;
    Recipe& operator=(const Recipe&) = delete;

    // --- queries
    const app::RecipeData& RecipeData() const { return *record_; }
    const std::vector<TileType>& TileTypes() const override { return record_->TileTypes(); }
    const app::AccountRecipeData& AccountRecipeData() const override { return data_; }
    app::RecipeButton* RecipeButton() const;
    RecipeSpine* Spine() const;
    const std::shared_ptr<const eng::Template>& SpecialBoardFXSpinePrefab() const {
        return boardFx_;
    }
    RecipeOwner* Owner() const { return owner_; }
    int Slot() const { return slot_; }
    bool DisableInput() const { return disableInput_; }
    bool IsActive() const override { return state_ == RecipeState::Ready; }
    bool IsDisabled() const { return state_ == RecipeState::Disabled; }
    RecipeState State() const override { return state_; }
    bool IsTileTypeActivationMet(TileType type) const;
    int TileActivationCost(TileType type) const;
    int Progress(TileType type) const;
    int TotalProgress() const { return totalProgress_; }
    int TotalTilesNeeded() const { return totalTilesNeeded_; }
    int NumSinglePlayerUses() const { return numSinglePlayerUses_; }
    bool Locked() const { return locked_; }
    // A record without tile costs: built, but never leaves Disabled.
    bool Broken() const { return broken_; }
    const std::vector<RecipeEffectCall>& RecipeEffects() const { return recipeEffects_; }
    const GridActionPtr& RecipeAnimAction() const { return recipeAnimAction_; }
    float BaseScore() const;
    float Score() const;
    const RecipeContext& Context() const { return *context_; }
    const RecipeContextPtr& ContextPtr() const { return context_; }

    // --- charge and state
    void SetTileActivationCosts(const eng::SerialMap<TileType, int>& costs, float multiplier);
    void UpdateProgressDict(int progress, TileType type) override;
    void UpdateProgress() override;
    void Enable() override;
    void Disable() override { SetState(RecipeState::Disabled); }
    void DeactivateForTurn() override { SetState(RecipeState::Used); }
    void Lock() { locked_ = true; }
    void Unlock() override { locked_ = false; }
    void OnNewTurn() override;
    void Recharge() override;
    void Reset();
    void SetState(RecipeState state) override;
    void SetButtonState(RecipeState state) override;

    // --- firing
    void AddOnClickActions();
    // The button's tap: human owners only; online it also sends the move.
    void OnClick() { Tap(); }
    bool Tap() override;
    // False when refused (nothing changes); otherwise the move is spent and
    // the fire step queued on the board.
    bool Click() override;
    // The end of the firing animation: the board effects and the likes.
    void TriggerRecipeEffects();

private:
    Recipe() = default;
    void build(const RecipeParts& parts);
    void placeButton(eng::GameObject* canvas);
    void fireStep();
    float costMultiplier() const;

    RecipeState state_ = RecipeState::Disabled;
    eng::Ref<app::RecipeButton> button_;
    eng::Subscription click_;  // on the button's click, while this recipe is on it
    app::AccountRecipeData data_;
    eng::Ref<RecipeSpine> spine_;
    std::shared_ptr<const eng::Template> boardFx_;
    int slot_ = 0;
    GridActionPtr recipeAnimAction_;
    std::vector<RecipeEffectCall> recipeEffects_;
    int numSinglePlayerUses_ = 0;
    bool locked_ = false;
    bool disableInput_ = false;
    int totalProgress_ = 0;
    std::map<TileType, int> progressDict_;
    std::map<TileType, int> tileActivationCosts_;
    int totalTilesNeeded_ = 0;
    RecipeOwner* owner_ = nullptr;
    const app::RecipeData* record_ = nullptr;
    RecipeContextPtr context_;
    bool broken_ = false;
};

using RecipePtr = std::shared_ptr<Recipe>;

}  // namespace app
