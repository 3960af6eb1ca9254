/*
 * Checks the lookups by name on eng::SkeletonData, both for names that exist and for names that
 * don't. A failed lookup gives null from the functions that return pointers and -1 from those that
 * return indices.
 */
#include "engine/skeleton/skeleton_data.h"

#include <gtest/gtest.h>

#include "engine/skeleton/test_skeleton.h"

namespace {

TEST(SkeletonData, FindsByName) {
    auto data = skeleton_test::tileData();
    ASSERT_TRUE(data);
    // A bone stores its parent as an index into the bone list, so 0 is the first bone.
    EXPECT_EQ(data->findBone("body")->parent, 0);
    EXPECT_EQ(data->findBoneIndex("body"), 1);
    EXPECT_EQ(data->findSlotIndex("hat"), 2);
    EXPECT_EQ(data->findSlot("flag_1")->attachment, "flag");
    EXPECT_EQ(data->findSkin("gold")->name(), "gold");
    EXPECT_EQ(data->defaultSkin(), data->findSkin("default"));
    EXPECT_DOUBLE_EQ(data->findAnimation("tile_tap")->duration, 0.25);
    EXPECT_EQ(data->findEvent("chomp")->intValue, 0);

    EXPECT_EQ(data->findBone("arm"), nullptr);
    EXPECT_EQ(data->findBoneIndex("arm"), -1);
    EXPECT_EQ(data->findSlot("Tile"), nullptr);  // names are case-sensitive
    // An empty name is treated like any unknown one.
    EXPECT_EQ(data->findSlotIndex(""), -1);
    EXPECT_EQ(data->findSkin("bronze"), nullptr);
    EXPECT_EQ(data->findAnimation("tile_flip"), nullptr);
}

TEST(SkeletonData, NoDefaultSkinIsNull) {
    eng::SkeletonData empty;
    EXPECT_EQ(empty.defaultSkin(), nullptr);
}

}  // namespace
