// The full-screen animation of a firing recipe. It darkens the screen,
// plays the shared background in the colours and ingredients of the
// recipe's food types and the recipe's own animation for its tier, and
// follows that animation's events: "<prefix>_effect" pops up the name and
// effect texts and flies the dish to the firing player's avatar, each
// "<prefix>_bite" makes the front customer eat. When the recipe animation
// completes, the board tint fades out and the recipe's effects run, once
// per play.
//
// One object per recipe id in a match, shared by both players' copies; the
// background skeleton and the tint are shared by all of them. A tier the
// skeleton cannot play completes at once, so the effects never wait.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/data/TileType.h"
#include "engine/assets/template.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/skeleton/skeleton_data.h"

namespace eng {
class Image;
class SkeletonAnimation;
class TrackEntry;
struct AnimationEvent;
}  // namespace eng

namespace app {

class Recipe;
struct RecipeContext;

// The effect line shown under the recipe's name (localised).
std::string RecipeEffectText(int recipeId, int level, bool singlePlayer);
// The background attachment of a food type; "" (logged) for others.
std::string RecipeAttachmentName(TileType type);

class RecipeSpine : public eng::Component {
public:
    static constexpr float TintDuration = 0.15f;
    static constexpr int BGFlareAnimTrack = 0;
    static constexpr int BGTileTopAnimTrack = 1;
    static constexpr int BGTileBottomAnimTrack = 2;
    static constexpr int RecipeAnimTrack = 0;
    static constexpr const char* T1BGAnimName = "BG_T1";
    static constexpr const char* T2BGAnimName = "BG_T2";
    static constexpr const char* T3BGAnimName = "BG_T3";

    // Editor fields (template entry "RecipeSpine").
    std::string tier1Anim = "tier1", tier2Anim = "tier2", tier3Anim = "tier3";
    std::string animEventPrefix = "fpo";
    std::shared_ptr<const eng::Template> recipeParticleSystem;
    // Skeleton of the recipe's own animation, set before awake.
    std::shared_ptr<const eng::SkeletonData> skeletonData;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void PlayRecipeAnimation(int tier, const std::shared_ptr<Recipe>& recipe);

    eng::SkeletonAnimation* RecipeBGSkeletonAnim() const { return recipeBGSkeletonAnim_; }
    void setRecipeBGSkeletonAnim(eng::SkeletonAnimation* background) {
        recipeBGSkeletonAnim_ = background;
    }
    eng::Image* ScreenTintImage() const { return screenTintImage_; }
    void setScreenTintImage(eng::Image* tint) { screenTintImage_ = tint; }
    eng::SkeletonAnimation* SkeletonAnim() const { return skeletonAnim_; }

    std::string GetRecipeText(int tier) const;
    std::string GetRecipeEffectText() const;
    static int BitesPerTier(int tier);
    void BiteShake();
    void SetAndPlayBGTypeAnimations(const std::vector<TileType>& types, int tier);
    void SetTileAttachmentsOnBackground(const std::string& attachment, int tier,
                                        const std::vector<TileType>& types, bool top);

    void OnRecipeAnimationEvent(eng::TrackEntry& entry, const eng::AnimationEvent& event);
    void OnRecipeAnimationComplete(eng::TrackEntry& entry);

    int CurrentAnimTier() const { return currentAnimTier_; }
    int Bites() const { return bites_; }
    bool Playing() const { return !recipeToTriggerEffects_.expired(); }

    // Lets templates name the component "RecipeSpine" (once is enough).
    static void registerType();

private:
    eng::Routine TintScreenAndPlay(int tier, std::weak_ptr<Recipe> recipe);
    void finishPlay();
    eng::Routine UnTintScreen();
    eng::Routine PrepareToTweenToCustomer();
    eng::Routine TweenToCustomer();
    void setTint(float alpha);
    void onBite(int customer);
    std::shared_ptr<Recipe> recipe() const { return recipeToTriggerEffects_.lock(); }

    int currentAnimTier_ = -1;
    int bites_ = 0;
    eng::SkeletonAnimation* skeletonAnim_ = nullptr;
    eng::SkeletonAnimation* recipeBGSkeletonAnim_ = nullptr;
    eng::Image* screenTintImage_ = nullptr;
    std::weak_ptr<Recipe> recipeToTriggerEffects_;
    // The hooks of the last play (the bites may end after the effects ran).
    std::shared_ptr<RecipeContext> context_;
};

}  // namespace app
