// A food truck on its skeletal rig: its tier shown as a skin, idling or
// driving on track 0, its serving window opening and closing on track 1
// (with a heap of coins in it when the idle game has paid out), and, in its
// two-player and hub form (TruckSpinePVP), the pictures of the truck's
// equipped recipes in three frames on its side. TruckSpine1P is the
// campaign truck, always in its tier-2 skin.
//
// The rig comes inline with the truck's template ("skeleton"); a truck
// without one still records its tier and what it was asked to play.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "app/data/TruckData.h"
#include "engine/component.h"
#include "engine/object.h"

namespace eng {
class Image;
class RectTransform;
class SkeletonAnimation;
class SkeletonData;
}  // namespace eng

namespace app {

class TruckSpine : public eng::Component {
public:
    static constexpr const char* Tier1SkinName = "T1";
    static constexpr const char* Tier2SkinName = "T2";
    static constexpr const char* Tier3SkinName = "T3";
    static constexpr const char* Recipe1SlotName = "truck_recipe_frame_1";
    static constexpr const char* Recipe2SlotName = "truck_recipe_frame_2";
    static constexpr const char* Recipe3SlotName = "truck_recipe_frame_3";
    static constexpr const char* RecipeFrame1AttachmentName = "T1/truck_recipe_frame_t1";
    static constexpr const char* RecipeFrame2AttachmentName = "T1/truck_recipe_frame_t2";
    static constexpr const char* RecipeFrame3AttachmentName = "T1/truck_recipe_frame_t3";
    static constexpr const char* WindowClosedAnimName = "window_closed";
    static constexpr const char* WindowClosingAnimName = "window_closing";
    static constexpr const char* WindowOpenAnimName = "window_open";
    static constexpr const char* WindowOpeningAnimName = "window_opening";
    static constexpr int MainTrack = 0;
    static constexpr int WindowTrack = 1;
    static constexpr float Scale = 1.3f;

    // Template fields.
    int truckID = -1;
    std::string tier1IdleAnim, tier2IdleAnim, tier3IdleAnim;
    std::string tier1DriveAnim, tier2DriveAnim, tier3DriveAnim;
    std::array<std::string, 3> inAnim, outAnim;
    std::shared_ptr<const eng::SkeletonData> skeletonData;
    eng::Ref<eng::GameObject> windowObject;  // the coins in the window

    void awake() override;

    virtual void SetTier(int tier, bool playIdle);
    virtual void PlayIdleAnimation();
    virtual void PlayDriveAnimation();
    virtual void SetRecipeSprites(const TruckData& truck);
    virtual void ClearRecipes();

    void PlayInOnHubAnimation(std::function<void()> done);
    void PlayOutOnHubAnimation(std::function<void()> done);
    void OpenWindow();
    void OpenWindowNoOpeningAnim();
    void CloseWindow();
    void ShowCoins();

    int TruckID() const { return truckID; }
    int Tier() const { return tier_; }
    eng::RectTransform* RectTransform() const { return rectTransform_; }
    eng::SkeletonAnimation* SkeletonAnim() const { return skeletonAnim_.get(); }

    // What the tracks were last asked to play, and the skin shown.
    const std::string& mainAnimation() const { return mainAnimation_; }
    const std::string& windowAnimation() const { return windowAnimation_; }
    const std::string& skinName() const { return skin_; }
    bool coinsShown() const;
    // Kept for the callers that read a truck this way.
    int tier() const { return tier_; }
    bool idle() const { return idle_; }

    // Lets truck templates name the three kinds ("TruckSpine", "TruckSpine1P", "TruckSpinePVP").
    static void registerType();

protected:
    void setSkin(const char* name);
    void playMain(const std::string& name, bool loop);
    void playWindow(const char* name, const char* then);
    const std::string& idleOf(int tier) const;
    const std::string& driveOf(int tier) const;

    int tier_ = 1;
    bool idle_ = false;
    eng::RectTransform* rectTransform_ = nullptr;
    eng::Ref<eng::SkeletonAnimation> skeletonAnim_;
    std::string mainAnimation_, windowAnimation_, skin_;
    bool coins_ = false;
};

class TruckSpine1P : public TruckSpine {
public:
    void SetTier(int tier, bool playIdle) override;
};

class TruckSpinePVP : public TruckSpine {
public:
    // Objects following the three recipe frames, each showing a picture.
    std::array<eng::Ref<eng::Image>, 3> recipeFrameBones;

    void awake() override;
    void SetTier(int tier, bool playIdle) override;
    void PlayIdleAnimation() override;
    void PlayDriveAnimation() override;
    void SetRecipeSprites(const TruckData& truck) override;
    void ClearRecipes() override;

    int recipesOfTruck() const { return truckId_; }
    // The picture of frame i (0..2), "" when none.
    std::string framePicture(int i) const;

private:
    int truckId_ = -1;
};

}  // namespace app
