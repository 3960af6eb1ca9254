/*
 * Checks that a skin finds attachments by slot and name together, and that one skin can be merged
 * into another. The tests build skins from small attachments whose path serves as a marker, so a
 * lookup shows which of several writes won.
 */
#include "engine/skeleton/skin.h"

#include <gtest/gtest.h>

namespace {

using eng::Attachment;
using eng::Skin;

Attachment named(const char* name, const char* path) {
    Attachment a;
    a.name = name;
    a.path = path;
    return a;
}

TEST(Skin, KeysBySlotAndName) {
    Skin skin("hat");
    skin.setAttachment(0, "crown", named("crown", "a"));
    skin.setAttachment(1, "crown", named("crown", "b"));
    // Stops the test on a null result, since the next line dereferences it.
    ASSERT_NE(skin.getAttachment(1, "crown"), nullptr);
    EXPECT_EQ(skin.getAttachment(1, "crown")->path, "b");
    EXPECT_EQ(skin.getAttachment(2, "crown"), nullptr);
    EXPECT_EQ(skin.getAttachment(0, "cap"), nullptr);

    skin.setAttachment(0, "crown", named("crown", "c"));  // replaces
    EXPECT_EQ(skin.size(), 2u);
    EXPECT_EQ(skin.getAttachment(0, "crown")->path, "c");
    EXPECT_TRUE(skin.removeAttachment(0, "crown"));
    EXPECT_FALSE(skin.removeAttachment(0, "crown"));
}

TEST(Skin, AddSkinCombinesAndTheAddedSkinWins) {
    Skin body("body"), hat("hat"), look("look");
    body.setAttachment(0, "torso", named("torso", "body/torso"));
    body.setAttachment(1, "head", named("head", "body/head"));
    hat.setAttachment(1, "head", named("head", "hat/head"));
    hat.setAttachment(2, "crown", named("crown", "hat/crown"));

    look.addSkin(body);
    // Order matters: both sources hold slot 1 "head", so the hat, added later, replaces the body's
    // entry and 2 + 2 attachments merge into 3.
    look.addSkin(hat);
    EXPECT_EQ(look.size(), 3u);
    EXPECT_EQ(look.getAttachment(0, "torso")->path, "body/torso");
    EXPECT_EQ(look.getAttachment(1, "head")->path, "hat/head");
    EXPECT_EQ(look.getAttachment(2, "crown")->path, "hat/crown");
    EXPECT_EQ(body.getAttachment(1, "head")->path, "body/head");  // sources untouched

    // Source and target are the same object here, and the entries must come through unchanged.
    look.addSkin(look);
    EXPECT_EQ(look.size(), 3u);
    look.clear();
    EXPECT_TRUE(look.empty());
    EXPECT_EQ(look.name(), "look");
}

}  // namespace
