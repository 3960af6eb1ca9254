/*
 * Checks how a Skeleton chooses what each slot shows as skins and attachments change, and how it
 * returns to the set-up pose. A name is looked up in the active skin first and then in the default
 * skin. Changing the skin swaps the attachments that came from the old one and keeps the rest, so
 * the order of setSkin and setAttachment calls matters. Failed requests return false, log a
 * message and leave the slot unchanged.
 */
#include "engine/skeleton/skeleton.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/skeleton/test_skeleton.h"

namespace {

using eng::Skeleton;

class SkeletonTest : public ::testing::Test {
protected:
    Skeleton skeleton{skeleton_test::tileData()};

    // Returns the path and not the name, because the path tells which skin supplied the
    // attachment: "meat" is "gold/meat" in one skin and "silver/meat" in another. An empty slot
    // gives "-". The slot must exist, as the result of findSlot is used directly.
    std::string shown(const char* slot) {
        const eng::Attachment* a = skeleton.findSlot(slot)->getAttachment();
        return a ? a->path : "-";
    }
};

TEST_F(SkeletonTest, StartsInTheSetupPose) {
    EXPECT_EQ(shown("tile"), "meat");
    EXPECT_EQ(shown("flag_1"), "flag");
    EXPECT_EQ(shown("hat"), "-");  // its set-up attachment is only in skins
    EXPECT_EQ(skeleton.findSlot("flag_1")->color, eng::Color::fromBytes(255, 0, 0, 128));
    EXPECT_EQ(skeleton.findBone("body")->y, 12);
    // No skin is active at first; the attachments seen above come from the default skin.
    EXPECT_EQ(skeleton.skin(), nullptr);
}

TEST_F(SkeletonTest, FirstSkinReplacesSetupAttachmentsItHas) {
    ASSERT_TRUE(skeleton.setSkin("gold"));
    EXPECT_EQ(skeleton.skin()->name(), "gold");
    EXPECT_EQ(shown("tile"), "gold/meat");
    EXPECT_EQ(shown("flag_1"), "flag");  // gold has no flag: kept
    EXPECT_EQ(shown("hat"), "crown");    // empty until a skin had it
}

TEST_F(SkeletonTest, ChangingSkinSwapsWhatCameFromTheOldSkin) {
    skeleton.setSkin("gold");
    skeleton.setSkin("silver");
    EXPECT_EQ(shown("tile"), "silver/meat");
    EXPECT_EQ(shown("hat"), "silver/crown");
    // "veg" is now found in the active skin, so it counts as coming from there and follows the
    // next change of skin.
    ASSERT_TRUE(skeleton.setAttachment("tile", "veg"));
    EXPECT_EQ(shown("tile"), "silver/veg");
    skeleton.setSkin("gold");
    // The new skin is searched for the name now showing, so the slot turns to gold's "veg" and not
    // back to its set-up "meat".
    EXPECT_EQ(shown("tile"), "gold/veg");
}

TEST_F(SkeletonTest, ChangingSkinLeavesOtherAttachmentsAlone) {
    ASSERT_TRUE(skeleton.setAttachment("tile", "veg"));  // default skin, not the set-up one
    skeleton.setSkin("gold");
    skeleton.setSkin("silver");
    // "gold" replaces only set-up attachments, and "veg" isn't the set-up one here. "silver" then
    // replaces only what came from "gold", so the default skin's "veg" survives both changes.
    EXPECT_EQ(shown("tile"), "tiles/veg");
    skeleton.setSlotsToSetupPose();
    EXPECT_EQ(shown("tile"), "silver/meat");  // the active skin wins over the default one
}

TEST_F(SkeletonTest, CombinedSkinIsCopiedIn) {
    {
        eng::Skin look("look");
        look.addSkin(*skeleton.data().findSkin("gold"));
        look.addSkin(*skeleton.data().findSkin("silver"));
        skeleton.setSkin(&look);
    }
    EXPECT_EQ(skeleton.skin()->name(), "look");
    EXPECT_EQ(shown("tile"), "silver/meat");
    EXPECT_TRUE(skeleton.setAttachment("hat", "crown"));
    EXPECT_EQ(shown("hat"), "silver/crown");
}

TEST_F(SkeletonTest, SetAttachmentClearsOrRefuses) {
    // An empty name is a valid request to show nothing, so the call succeeds.
    EXPECT_TRUE(skeleton.setAttachment("tile", ""));
    EXPECT_EQ(shown("tile"), "-");

    eng::LogCapture log;
    EXPECT_FALSE(skeleton.setAttachment("tile", "candy"));
    EXPECT_FALSE(skeleton.setAttachment("lid", "meat"));
    EXPECT_FALSE(skeleton.setSkin("bronze"));
    // The slot was emptied above, and the refused "candy" put nothing in it.
    EXPECT_EQ(shown("tile"), "-");
    EXPECT_TRUE(log.contains("[Skeleton] Attachment not found: candy (slot tile)"));
    EXPECT_TRUE(log.contains("[Skeleton] Slot not found: lid"));
    EXPECT_TRUE(log.contains("[Skeleton] Skin not found: bronze"));
}

TEST_F(SkeletonTest, SetupPoseRestoresColoursAttachmentsAndBones) {
    skeleton.color.a = 0;
    skeleton.findSlot("flag_1")->color = eng::Color(0, 0, 1);
    skeleton.setAttachment("flag_1", "");
    skeleton.findBone("body")->setScale(3);
    // With one argument setScale sets both axes.
    EXPECT_EQ(skeleton.findBone("body")->scaleY, 3);
    skeleton.findBone("root")->setScale(0.5f, 2);
    EXPECT_EQ(skeleton.findBone("root")->scaleX, 0.5f);

    skeleton.setToSetupPose();
    EXPECT_EQ(skeleton.findSlot("flag_1")->color, eng::Color::fromBytes(255, 0, 0, 128));
    EXPECT_EQ(shown("flag_1"), "flag");
    // The set-up scale in x is 2 and not 1: the reset goes back to the data's values, not to
    // neutral ones.
    EXPECT_EQ(skeleton.findBone("body")->scaleX, 2);
    EXPECT_EQ(skeleton.findBone("root")->scaleY, 1);
    EXPECT_EQ(skeleton.color.a, 0);  // the skeleton's own tint is not part of the pose
}

TEST(Skeleton, WithoutDataIsEmptyAndSays) {
    eng::LogCapture log;
    // Null data is accepted: lookups then find nothing and return null. The capture above comes
    // first because the message is logged on construction.
    Skeleton s(nullptr);
    EXPECT_TRUE(s.slots().empty());
    EXPECT_EQ(s.findBone("root"), nullptr);
    EXPECT_TRUE(log.contains("[Skeleton] No skeleton data; using an empty skeleton"));
}

}  // namespace
