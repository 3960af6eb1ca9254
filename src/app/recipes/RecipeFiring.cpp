// Firing a recipe: the tap, Click with its refusals, the fire step the
// board's idle step runs, and the effects at the end of the animation.
//
// Online both phones draw from the level session at exactly two points of
// a firing: the combo word of the fire step and the effects. The fire step
// waits for the idle board and its placeholder grid action keeps the board
// busy until the effects start, so the animation's length does not matter.
#include <string>

#include "app/recipes/Recipe.h"
#include "app/recipes/RecipeButton.h"
#include "app/recipes/RecipeSpine.h"
#include "engine/log.h"
#include "engine/ui/button.h"

namespace app {

namespace {

constexpr int kRecipeMoveOpCode = 3001;

}  // namespace

void Recipe::AddOnClickActions() {
    app::RecipeButton* button = RecipeButton();
    if (!button) return;
    eng::Button* control = button->Button();
    control->onClick.clear();
    std::weak_ptr<Recipe> self = weak_from_this();
    click_ = control->onClick.subscribe([self] {
        if (std::shared_ptr<Recipe> recipe = self.lock()) recipe->OnClick();
    });
    if (context_->singlePlayer()) button->SetLockedGraphic(false);
}

bool Recipe::Tap() {
    if (!owner_ || owner_->ControlType() != RecipeOwner::Control::Manual) return false;
    if (disableInput_) return false;
    if (!Click()) return false;
    if (context_->match.onlineActive()) {
        // The local click, with its fire step when the board is idle, comes
        // first; then the other phone hears of it.
        context_->match.sendMatchState(kRecipeMoveOpCode,
                                       "{\"slot\":" + std::to_string(slot_) + "}");
    }
    if (!context_->singlePlayer()) context_->match.usedRecipeQuest();
    return true;
}

bool Recipe::Click() {
    if (disableInput_ || broken_) return false;
    // The other phone's move is carried out as sent: this phone's own
    // tutorial progress has no say in it.
    const bool received = owner_ && owner_->ControlType() == RecipeOwner::Control::Network;
    if (!context_->singlePlayer() && !received &&
        !context_->match.tutorialCompleted(TUTORIAL_STEP::GAMEPLAY_TURN_TIMER))
        return false;
    RecipeOwner* turnOwner = context_->turnOwner();
    if (!turnOwner || turnOwner->MoveActionsAvailable() <= 0) return false;

    if (context_->match.tutorialStep() == TUTORIAL_STEP::GAMEPLAY_RECIPE)
        MoveToNextTutorialStep.raise();
    context_->playSound("sfxRecipeActivate");
    --numSinglePlayerUses_;
    if (owner_) owner_->UseMoveAction();
    context_->board.setInputLocked(true);
    if (owner_) owner_->RecipeUsed(*this);
    locked_ = true;
    DisableRecipeButtons.raise();
    OnFired.raise(slot_);
    disableInput_ = true;
    std::weak_ptr<Recipe> self = weak_from_this();
    context_->board.enqueueRecipe([self] {
        if (std::shared_ptr<Recipe> recipe = self.lock()) recipe->fireStep();
    });
    return true;
}

void Recipe::fireStep() {
    // Never started: while registered the board counts as busy.
    recipeAnimAction_ = std::make_shared<GridAction>(false);
    context_->board.addGridAction(recipeAnimAction_);
    if (RecipeOwner* turnOwner = context_->turnOwner())
        for (TileType type : TileTypes())
            turnOwner->UseTilesFromInventory(type, TileActivationCost(type));
    if (app::RecipeButton* button = RecipeButton()) button->PlayFireAnimationFX();
    Reset();
    RecipeSpine* spine = Spine();
    if (spine) spine->PlayRecipeAnimation(data_.Tier(), shared_from_this());
    context_->playSound("sfxRecipeSwish");
    context_->playSound("sfxCrowdDelight", 0, 0.35f);
    context_->playSound("sfxCrowdIntrigue", 0, 2.55f);
    context_->board.spawnFireText();
    if (!spine) {
        // No animation object: the effects follow at once, still after the
        // combo word's draw so both phones draw in the same order.
        eng::Log::warning("[Recipe](FireStep) No animation for recipe " + std::to_string(data_.ID) +
                          "; effects run now");
        TriggerRecipeEffects();
    }
}

void Recipe::TriggerRecipeEffects() {
    disableInput_ = false;
    if (recipeAnimAction_) {
        context_->board.removeGridAction(recipeAnimAction_);
        recipeAnimAction_.reset();
    }
    const std::vector<RecipeEffectCall> calls = recipeEffects_;
    if (context_->effects && !calls.empty()) {
        for (const RecipeEffectCall& call : calls)
            context_->effects->Run(*this, call);
    } else {
        // Nothing would hand the board back: do what an effect that finds
        // nothing to do does, so the match goes on.
        if (!context_->effects)
            eng::Log::warning("[Recipe](TriggerRecipeEffects) No effect runner for recipe " +
                              std::to_string(data_.ID));
        if (owner_) owner_->UnlockAllRecipes(false);
        context_->board.checkIdleActions();
        EnableRecipeButtons.raise();
    }
    const float likes = Score();
    if (owner_) owner_->AddLikes(likes);
    if (RecipeOwner* turnOwner = context_->turnOwner()) turnOwner->UpdateLikesObjective(likes);
}

}  // namespace app
