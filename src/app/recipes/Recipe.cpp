/*
 * Holds a recipe's charge, state and score. Counts arrive per food type through
 * UpdateProgressDict, and UpdateProgress then sums them, fills the button and may make the recipe
 * ready, so it has to run after the counts change. State changes go through SetState, which keeps
 * the button and the analytics in step.
 */
#include "app/recipes/Recipe.h"

#include <algorithm>
#include <cmath>

#include "app/common/ConstantsApp.h"
#include "app/recipes/RecipeAnalytics.h"
#include "app/recipes/RecipeButton.h"
#include "app/recipes/RecipeSpine.h"
#include "engine/assets/template.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"

namespace app {

namespace {

constexpr TileType kFoodTypes[] = {TileType::TileDairy, TileType::TileMeat, TileType::TileGrain,
                                   TileType::TileVeg, TileType::TileCandy};

}  // namespace

int RoundHalfEven(double value) {
    // The default rounding mode is to nearest, ties to even.
    return static_cast<int>(std::nearbyint(value));
}

void Recipe::SetTileActivationCosts(const eng::SerialMap<TileType, int>& costs, float multiplier) {
    tileActivationCosts_.clear();
    progressDict_.clear();
    for (TileType type : kFoodTypes) {
        const int* base = costs.get(type);
        // The product is taken in float and halves go to the even neighbour: a base of 5 costs 8
        // at 1.5 (from 7.5) but 2 at 0.5 (from 2.5). A type missing from `costs` costs 0.
        tileActivationCosts_[type] =
            RoundHalfEven(static_cast<double>(static_cast<float>(base ? *base : 0) * multiplier));
        progressDict_[type] = 0;
    }
}

int Recipe::TileActivationCost(TileType type) const {
    auto it = tileActivationCosts_.find(type);
    return it == tileActivationCosts_.end() ? 0 : it->second;
}

int Recipe::Progress(TileType type) const {
    auto it = progressDict_.find(type);
    return it == progressDict_.end() ? 0 : it->second;
}

bool Recipe::IsTileTypeActivationMet(TileType type) const {
    auto it = progressDict_.find(type);
    // A tracked type with cost 0 is met from the start; a type with no progress entry is not met.
    return it != progressDict_.end() && it->second >= TileActivationCost(type);
}

void Recipe::UpdateProgressDict(int progress, TileType type) {
    // `progress` is the new count, not an increment. The cap stops a surplus of one food from
    // paying for another: with costs 4 and 6, counts of 9 and 3 total 7, not 12.
    progressDict_[type] = std::min(progress, TileActivationCost(type));
}

void Recipe::UpdateProgress() {
    if (locked_ || broken_) return;
    totalProgress_ = 0;
    for (const auto& [type, count] : progressDict_)
        totalProgress_ += count;
    app::RecipeButton* button = RecipeButton();
    if (button && totalProgress_ > 0) button->PlayCollectAnimationFX();
    const float fill = totalTilesNeeded_ > 0 ? static_cast<float>(totalProgress_) /
                                                   static_cast<float>(totalTilesNeeded_)
                                             : 1.0f;
    if (button) button->SetFill(std::clamp(fill, 0.0f, 1.0f));
    // Only a NotReady recipe is promoted, so one used this turn stays Used until OnNewTurn even
    // when its charge is full.
    if (!context_->singlePlayer() && state_ == RecipeState::NotReady &&
        totalProgress_ >= totalTilesNeeded_)
        SetState(RecipeState::Ready);
}

void Recipe::Enable() {
    // Disable leaves charge and uses alone, so the right state can be worked out again from them.
    const bool ready =
        context_->singlePlayer() ? numSinglePlayerUses_ > 0 : totalProgress_ >= totalTilesNeeded_;
    SetState(ready ? RecipeState::Ready : RecipeState::NotReady);
}

void Recipe::OnNewTurn() {
    if (state_ == RecipeState::Used) SetState(RecipeState::NotReady);
    if (totalProgress_ >= totalTilesNeeded_) SetState(RecipeState::Ready);
}

void Recipe::Recharge() {
    locked_ = false;
    AddOnClickActions();
    SetState(RecipeState::Ready);
}

void Recipe::Reset() {
    SetState(RecipeState::NotReady);
    if (app::RecipeButton* button = RecipeButton()) button->SetFill(0);
    totalProgress_ = 0;
    progressDict_.clear();
}

void Recipe::SetState(RecipeState state) {
    if (state == state_) return;
    // A broken recipe can only move to Disabled, whichever caller asks for more.
    if (broken_ && state != RecipeState::Disabled) return;
    state_ = state;
    if (state == RecipeState::Ready || state == RecipeState::Used)
        LogRecipeStateAnalytics(*record_, state, context_->singlePlayer());
    if (app::RecipeButton* button = RecipeButton()) button->SetState(state);
}

float Recipe::BaseScore() const {
    return context_->tuning().RecipeBaseScore();
}

float Recipe::Score() const {
    const float base = BaseScore();
    // Single player takes half the base unrounded and ignores the level; otherwise levels 2 and 3
    // round their product, so 25 at a multiplier of 1.5 scores 38.
    if (context_->singlePlayer()) return base * 0.5f;
    const RemoteGameplayData& tuning = context_->tuning();
    if (data_.Level == 3)
        return static_cast<float>(
            RoundHalfEven(static_cast<double>(base * tuning.RecipeScoreMultiplierTier3())));
    if (data_.Level == 2)
        return static_cast<float>(
            RoundHalfEven(static_cast<double>(base * tuning.RecipeScoreMultiplierTier2())));
    return base;
}

}  // namespace app
