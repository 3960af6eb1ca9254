// One customer of the battle stage: a figure on the avatar rig, dressed at
// random from the rig's named skins (skin tone, clothes with tints, hair,
// brows, facial hair, eyes and, outside the campaign, the kingdom's items),
// given one of nine body shapes by bone scales, idling through weighted
// random idles, walking, eating, clapping and cheering. It carries the
// heart that flies to the likes meter once it has been served.
//
// The stage makes nine, one per body template, and gives one a fresh look
// each time it walks back into a line. Draws come from the stage's session.
#pragma once

#include <array>
#include <string>

#include "app/avatar/AvatarSpine.h"
#include "engine/object.h"

namespace eng {
struct Bone;
class Image;
class TrackEntry;
}  // namespace eng

namespace app {

class CustomerSpine : public AvatarSpine {
public:
    enum class CustomerBodyType {
        NormalMedium = 0,
        NormalShort,
        NormalTall,
        ThinMedium,
        ThinShort,
        ThinTall,
        WideMedium,
        WideShort,
        WideTall,
    };
    static constexpr int kBodyTypes = 9;
    static constexpr const char* CUSTOMER_IDLE_WEIGHT = "CUSTOMER_IDLE_WEIGHT";
    static constexpr const char* kBiteAnim = "customer_bite_1";
    static constexpr float kHeartRise = 350;

    // Skin colour of the last customer dressed (-1 before the first).
    static inline int lastSkinColor = -1;

    CustomerBodyType bodyType = CustomerBodyType::NormalMedium;
    // Set by the stage for the match: a campaign level (no kingdom items)
    // and the kingdom whose items the customer may wear.
    bool lookSinglePlayer = false;
    int lookKingdom = 0;

    ~CustomerSpine() override;

    void SetupSkin(bool ignoreOutfit) override;
    void RefreshLook() { SetupSkin(false); }

    void PlayCustomerIdle();
    void PlayResumeIdle();
    void PlayWalk();
    // The bite's track entry (null without a rig); callers add their handlers.
    eng::TrackEntry* PlayEat(float speed);
    void PlayClap();
    void PlayWinCheer();
    void playBlink(bool play);
    void SetFacing(float facing);
    void ResetAnimTimeScale();

    void ShowHeart();
    void HideHeart();
    void AddHeart(eng::Image* heart);
    eng::Image* HeartImage() const;

    const std::string& lastIdleAnim() const { return lastIdleAnim_; }
    // What the body animation track plays now ("" when nothing).
    std::string currentAnimation() const;
    float animTimeScale() const;

    // The look flags of the current dressing.
    bool flagWearingKingdomItem = false, flagWearingKingdomHat = false,
         flagWearingKingdomGlasses = false, flagWearingKingdomShirt = false,
         flagWearingKingdomPants = false, flagWearingKingdomShoes = false;
    bool flagRemoveHair = false;
    bool flagColorFace = false, flagColorShirt = false, flagColorPants = false,
         flagColorShoes = false;
    // The named skins of the current look, in the order they were added.
    const std::vector<std::string>& lookSkins() const { return lookSkins_; }

    // The bone scales of a body type applied to a bone of the rig (what the
    // local-pose hook does each drawn frame).
    static void ShapeBone(CustomerBodyType type, eng::Bone& bone);

    // Lets templates name the component "CustomerSpine" (once is enough).
    static void registerType();

protected:
    void onRigReady() override;

private:
    void add(const std::string& skin);
    void AddKingdomItem(int kingdom);
    void dressClothes(int g, bool w);
    void dressHead(int g);
    void tintParts();
    void OnPlayCustomerIdleComplete();
    void onTrackComplete(eng::TrackEntry& entry);

    std::string lastIdleAnim_;
    eng::Ref<eng::Image> heartImage_;
    std::vector<std::string> lookSkins_;
    bool hooked_ = false;
};

}  // namespace app
