// The recipe frame beside the board, one per recipe of both players: the
// icon in a frame skinned by tier, a fill bar in the colour of the recipe's
// first food type, one look per recipe state, a charge animation while
// tiles arrive and a fire animation. A player's buttons are on screen during
// that player's turn and parked 1000 units to the side during the other's.
//
// Parts missing from the template (button, frame skeleton, icon, shadow,
// refill marker, fill bars) are made in code from the art sheets (the
// tier's frame, a glow for the shadow, the diamond badge, a tinted bar on a
// dark track), so a bare object works headless and looks finished in a
// window. Main thread only.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "app/data/TileType.h"
#include "app/match/RecipeState.h"
#include "engine/assets/template.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace eng {
class Button;
class Image;
class SkeletonAnimation;
class TrackEntry;
}  // namespace eng

namespace app {

class Recipe;

// Holds the filled image that shows a recipe's charge.
class RecipeButtonFillBar : public eng::Component {
public:
    void awake() override;
    eng::Image* FillBar() const { return fillBar; }
    eng::Image* fillBar = nullptr;
};

class RecipeButton : public eng::Component {
public:
    static constexpr float NotReadyPosY = -50;
    static constexpr float ReadyPosY = -20;
    static constexpr float kOffScreenOffset = 1000;
    // The slot of the spent recipe whose refill prompt is being opened.
    static inline int RefillRecipeSlot = -1;

    enum FillColour { Orange = 0, Green, Red, Pink, Yellow, kFillColourCount };

    // Editor parts (found by name or made in awake when left null).
    eng::Button* button = nullptr;
    eng::GameObject* UnlockWithDiamdondsGraphic = nullptr;
    eng::SkeletonAnimation* buttonSkeletonGraphic = nullptr;
    eng::Image* recipeImage = nullptr;
    eng::Image* shadow = nullptr;
    std::array<std::shared_ptr<const eng::Template>, kFillColourCount> fillBarTemplates;

    void awake() override;
    void start() override;
    ~RecipeButton() override;
    void onDestroy() override;

    void Init(TileType type, int tier, bool ownerIsLocal, int recipeId, int slot, Recipe* recipe);
    void SetPosition(float x, float y);
    void SetImageSprite(const std::string& sprite);
    void SetState(RecipeState state);
    void SetLockedGraphic(bool shown);
    void SetFill(float amount);
    void PlayCollectAnimationFX();
    void PlayFireAnimationFX();
    void DisplayDiamondRefillPrompt();
    // Subscribed on the first frame to the context's playerTransition event,
    // which must outlive the button (the turn cycle's, kept for the match).
    void OnEventPlayerTransition(bool turnOwnerIsLocal);
    eng::Routine TweenButtonDuringTurnTransition(bool toOnScreen);
    void AnimationComplete(eng::TrackEntry& entry);

    eng::Button* Button() const { return button; }
    eng::Image* FillImage() const;
    eng::SkeletonAnimation* ButtonSkeletonGraphic() const { return buttonSkeletonGraphic; }
    eng::Image* RecipeImage() const { return recipeImage; }
    RecipeButtonFillBar* FillBar() const { return recipeFillBar_; }
    RecipeState State() const { return recipeState_; }
    eng::Vec2 OnScreenPosition() const { return onScreenPosition_; }
    float OffScreenPositionX() const { return offScreenPositionX_; }
    const std::string& TimerName() const { return timerName_; }
    bool OwnerIsLocal() const { return ownerIsLocal_; }
    int Slot() const { return recipeSlot_; }
    // The name of the animation on the frame's track 0, "" when none.
    std::string FrameAnimation() const;

    // The recipe is going away before its button.
    void detachRecipe(const Recipe* recipe) {
        if (recipe_ == recipe) recipe_ = nullptr;
    }

private:
    void ensureParts();
    void playFrame(const char* animation, bool loop);
    bool singlePlayer() const;
    bool turnOwnerIsLocal() const;
    bool onOwnersTurn() const { return ownerIsLocal_ == turnOwnerIsLocal(); }

    RecipeButtonFillBar* recipeFillBar_ = nullptr;
    eng::Vec2 onScreenPosition_;
    float offScreenPositionX_ = 0;
    bool ownerIsLocal_ = false;
    int recipeSlot_ = 0;
    std::string timerName_;
    RecipeState recipeState_ = RecipeState::Disabled;
    Recipe* recipe_ = nullptr;
    eng::RoutineHandle slide_;
    eng::Subscription refillClick_;  // the used button's offer of a refill
};

}  // namespace app
