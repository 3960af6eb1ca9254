// The base of every figure on the avatar rig (the player avatars and the
// battle stage's customers): the skeleton component on the same object, the
// look built as one custom skin from the rig's named skins, and the colour
// tables the looks draw their tints from. The figure's rig may arrive after
// creation (the stage hands the customers theirs); until it has one, every
// operation only remembers what it was asked for.
//
// A look only shows: in a world that is never drawn (World::drawsNothing,
// the headless match runner) the figures still make every choice of their
// look, drawing the same random numbers and logging a part the rig lacks,
// but put nothing on the rig.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/skeleton/skin.h"

namespace eng {
class RectTransform;
class SkeletonAnimation;
class SkeletonData;
}  // namespace eng

namespace app {

class AvatarSpine : public eng::Component {
public:
    // Clothing tints, ids 0..23.
    static const std::array<eng::Color, 24> CLOTHING_COLORS;
    enum HAIR_COLOR_ENUM {
        LIGHT_BLONDE = 1,
        DARK_BROWN,
        BLACK,
        LIGHT_RED,
        LIGHT_BROWN,
        DARK_BLONDE,
        DARK_RED,
        GRAY,
        WHITE,
        TOO_RED,
        TOO_ORANGE,
        TOO_YELLOW,
        TOO_GREEN,
        TOO_CYAN,
        TOO_BLUE,
        TOO_PURPLE,
        TOO_PINK,
    };
    // Hair colour ids 1..17: the main colour tints the "_tint_1" slots, the
    // overlay (with its own alpha) the "_tint_2" slots.
    static constexpr int kHairColorCount = 17;
    static const std::array<std::array<eng::Color, 2>, kHairColorCount + 1> HAIR_COLORS;

    void awake() override;
    void start() override;

    // The rig; adds the skeleton and its drawing when the object has none.
    void SetSkeletonData(std::shared_ptr<const eng::SkeletonData> data);
    eng::SkeletonAnimation* SkeletonAnim() const { return skeletonAnim_.get(); }
    bool HasRig() const;
    eng::RectTransform* RectTransform() const { return rectTransform_; }

    // Builds the look and applies it to the rig.
    virtual void SetupSkin(bool ignoreOutfit) = 0;

protected:
    // Starts an empty custom skin named "Custom Skin".
    void beginCustomSkin();
    // Appends a named skin of the rig to the custom skin; false when the rig lacks it.
    bool appendSkin(std::string_view name);
    // The skeleton takes the custom skin, returns its slots to their set-up
    // pose and is posed once at time 0.
    void applyCustomSkin();
    // The skeleton takes the custom skin again; slots keep their attachments
    // and tints (a skin part added after the look was applied).
    void reapplyCustomSkin();
    void setSlot(std::string_view slot, std::string_view attachment);
    void tintSlot(std::string_view slot, eng::Color colour);
    // Whether the first frame has run (the look is built from then on).
    bool firstFrameDone() const { return firstFrameDone_; }
    // False in a world that is never drawn: the rig is left as it is.
    bool lookShown() const;
    virtual void onRigReady() {}

    eng::Ref<eng::SkeletonAnimation> skeletonAnim_;
    eng::RectTransform* rectTransform_ = nullptr;
    std::unique_ptr<eng::Skin> avatarCustomSkin;

private:
    bool firstFrameDone_ = false;
};

}  // namespace app
