// The view of one board tile: a skeleton showing the kind's skin and playing
// its animations. It decides nothing: the layout, the input and the playback
// say which kind to show and what to play. Its pop animation's
// "burst_effect" event starts the pop effects through the board view.
#pragma once

#include <string>
#include <string_view>

#include "app/data/SeasoningTileType.h"
#include "app/data/TileType.h"
#include "app/grid/GridTypes.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/skeleton/skeleton_animation.h"
#include "pw/input/INPUT_TYPE.h"

namespace eng {
class Image;
}

namespace app {

// Drawing order of a view among its neighbours.
struct SortingGroup {
    int sortingOrder = 0;
};

class Tile : public eng::Component {
public:
    static constexpr std::string_view DairySkinName = "tile_yellow";
    static constexpr std::string_view MeatSkinName = "tile_red";
    static constexpr std::string_view GrainsSkinName = "tile_brown";
    static constexpr std::string_view VegSkinName = "tile_green";
    static constexpr std::string_view CandySkinName = "tile_pink";
    static constexpr std::string_view SPDropSkinName = "tile_hashtag";
    static constexpr std::string_view HorizontalSkinName = "special_horizontal";
    static constexpr std::string_view VerticalSkinName = "special_vertical";
    static constexpr std::string_view BurstSkinName = "special_burst";
    static constexpr std::string_view CrossSkinName = "tile_rainbow_cross";

    static constexpr std::string_view HintAnimationName = "tile_hint";
    static constexpr std::string_view IdleAnimationName = "tile_idle";
    static constexpr std::string_view TapAnimationName = "tile_tap";
    static constexpr std::string_view SelectedAnimationName = "tile_selected";
    static constexpr std::string_view UntapAnimationName = "tile_untap";
    static constexpr std::string_view PopAnimationName = "tile_pop";
    static constexpr std::string_view FlipAnimationName = "tile_flip";
    static constexpr std::string_view NudgeDownAnimationName = "nudge_bottom";
    static constexpr std::string_view NudgeUpAnimationName = "nudge_top";
    static constexpr std::string_view NudgeLeftAnimationName = "nudge_left";
    static constexpr std::string_view NudgeRightAnimationName = "nudge_right";
    static constexpr std::string_view SpecialVerticalIdleAnimName = "special_vertical_idle";
    static constexpr std::string_view SpecialHorizontalIdleAnimName = "special_horizontal_idle";
    static constexpr std::string_view SpecialBurstIdleAnimName = "special_burst_idle";
    static constexpr std::string_view SpecialTutorialBurstAnimName = "tutorial_burst";
    static constexpr std::string_view TutorialDown = "tutorial_down";
    static constexpr std::string_view TutorialUp = "tutorial_up";
    static constexpr std::string_view TutorialLeft = "tutorial_left";
    static constexpr std::string_view TutorialRight = "tutorial_right";
    static constexpr std::string_view BurstEffectEvent = "burst_effect";

    void awake() override;
    void start() override;
    ~Tile() override;

    eng::SkeletonAnimation* SkeletonAnim() const { return skeletonAnim_.get(); }
    SpecialTileType SpecialType() const { return specialType_; }
    TileType Type() const { return type_; }
    SortingGroup& GetSortingGroup() { return sortingGroup_; }
    SpecialTileType OverrideParticleEffect() const { return overrideParticleEffect_; }
    void SetOverrideParticleEffect(SpecialTileType type) { overrideParticleEffect_ = type; }
    bool idling() const { return idling_; }
    bool skinHasSeasoning() const { return skinHasSeasoning_; }
    bool skinHasSpecial() const { return skinHasSpecial_; }
    bool spawnMovingTile() const { return spawnMovingTile_; }
    const std::string& skinName() const { return skin_; }

    void SetTileType(TileType type);
    void SetSpecialTile(SpecialTileType special);
    void SetSeasoning(SeasoningTileType seasoning);

    void Idle();
    void Tap();
    void UnTap();
    void Hint();
    void Flip(float delay);
    void Nudge(pw::INPUT_TYPE swipe);
    void Tutorial(std::string_view animation);
    // The entry of "tile_pop", or null when refused (already popping).
    eng::TrackEntry* Pop(bool sendFoodToAvatar);
    // The one gate every tile animation goes through; null when refused.
    eng::TrackEntry* SetAnimation(std::string_view name, bool loop, int track, float delay);
    static bool IsIdleAnimation(std::string_view name);
    // Name of the animation on the track, "" when none.
    std::string CurrentAnimation(int track) const;

    void PlayDestroySFX();
    void DestroyTile();

    // The skeleton colour's alpha (new refill tiles fade in).
    float SkeletonAlpha() const;
    void SetSkeletonAlpha(float alpha);

    static std::string GetTileSkinName(TileType type);
    static std::string GetSpecialSkinNameForTile(SpecialTileType special, TileType type);
    static std::string GetSeasoningSkinNameForTile(SeasoningTileType seasoning, TileType type);

private:
    void setSkin(const std::string& skin);
    void resetPose();
    void onAnimationComplete(eng::TrackEntry& entry);
    void onAnimationEvent(eng::TrackEntry& entry, const eng::AnimationEvent& event);

    eng::Ref<eng::SkeletonAnimation> skeletonAnim_;
    eng::Ref<eng::Image> image_;
    SpecialTileType specialType_ = SpecialTileType::None;
    SortingGroup sortingGroup_;
    bool skinHasSeasoning_ = false;
    bool skinHasSpecial_ = false;
    bool idling_ = false;
    bool spawnMovingTile_ = false;
    TileType type_ = TileType::TileBlank;
    SpecialTileType overrideParticleEffect_ = SpecialTileType::None;
    std::string skin_;
    eng::Subscriptions animationSubscriptions_;  // on this object's rig, from start on
};

}  // namespace app
