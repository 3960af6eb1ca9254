/*
 * Checks how SkeletonData::fromJson turns text into data, and how it refuses bad input. The result
 * converts to bool: on success it holds the data, on failure an error that says where the problem
 * is and what is wrong, which is logged too. The first test reads a complete skeleton with its
 * default values, the second an empty one, and the third goes through a table of broken texts.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/test_skeleton.h"

namespace {

using eng::AttachmentType;
using eng::SkeletonData;

TEST(SkeletonJson, ReadsEveryPartWithItsDefaults) {
    auto result = SkeletonData::fromJson(skeleton_test::kTileJson, "tile");
    ASSERT_TRUE(result) << result.error;
    // Refers into data owned by result, so result has to outlive d.
    const SkeletonData& d = *result.data;
    EXPECT_EQ(d.name, "tile");

    ASSERT_EQ(d.bones.size(), 2u);
    // -1 marks a bone without a parent.
    EXPECT_EQ(d.bones[0].parent, -1);
    EXPECT_EQ(d.bones[1].y, 12);
    EXPECT_EQ(d.bones[1].scaleX, 2);
    EXPECT_EQ(d.bones[1].scaleY, 1);

    ASSERT_EQ(d.slots.size(), 3u);
    EXPECT_EQ(d.slots[0].color, eng::Color::white());
    // Eight hex digits give the alpha as well; with six the colour is opaque.
    EXPECT_EQ(d.slots[1].color, eng::Color::fromBytes(255, 0, 0, 128));
    EXPECT_EQ(d.slots[2].attachment, "crown");

    const eng::Attachment* meat = d.defaultSkin()->getAttachment(0, "meat");
    ASSERT_NE(meat, nullptr);
    EXPECT_EQ(meat->type, AttachmentType::Region);
    EXPECT_EQ(meat->path, "meat");  // path defaults to the name
    EXPECT_EQ(meat->width, 64);
    const eng::Attachment* veg = d.defaultSkin()->getAttachment(0, "veg");
    EXPECT_EQ(veg->type, AttachmentType::Mesh);
    EXPECT_EQ(veg->path, "tiles/veg");

    const eng::AnimationData* pop = d.findAnimation("tile_pop");
    ASSERT_EQ(pop->events.size(), 2u);
    // Each event in an animation starts from the values of its definition, and fields given on the
    // spot replace them one by one: here only the float differs.
    const eng::AnimationEvent& burst = pop->events[0];  // sorted by time
    EXPECT_EQ(burst.name, "burst_effect");
    EXPECT_DOUBLE_EQ(burst.time, 0.2);
    EXPECT_EQ(burst.intValue, 7);         // from the definition
    EXPECT_EQ(burst.stringValue, "pop");  // from the definition
    EXPECT_EQ(burst.floatValue, 1.5f);    // overridden
}

// Every section may be left out, and so may the name argument of fromJson.
TEST(SkeletonJson, EmptyObjectIsAnEmptySkeleton) {
    auto result = SkeletonData::fromJson("{}");
    ASSERT_TRUE(result);
    EXPECT_TRUE(result.data->bones.empty());
    EXPECT_EQ(result.data->defaultSkin(), nullptr);
}

TEST(SkeletonJson, BadDataNamesTheProblemAndLogsIt) {
    struct Case {
        const char* text;
        // Only has to occur somewhere within the reported error, so the text around it may change.
        const char* error;
    };
    // Each text has one fault, so the expected message can't be hidden by another one. List items
    // are located by index and map entries by key, as in "skins[0].attachments.s.x". A parent must
    // come before its child even if it exists further down, which also rules out cycles among
    // bones.
    const Case cases[] = {
        {R"({"bones": [)", "parse error"},
        {R"([])", "root: not an object"},
        {R"({"bones": {}})", "bones: not an array"},
        {R"({"bones": [{"x": 1}]})", "bones[0]: missing \"name\""},
        {R"({"bones": [{"name": 3}]})", "bones[0]: \"name\" is not a string"},
        {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})",
         "bones[0]: parent \"b\" is not listed before it"},
        {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "bones[1]: duplicate name \"a\""},
        {R"({"bones": [{"name": "a", "x": "left"}]})", "bones[0]: \"x\" is not a number"},
        {R"({"slots": [{"name": "s", "bone": "none"}]})", "slots[0]: unknown bone \"none\""},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "red"}]})",
         "slots[0]: color \"red\" is not RRGGBB or RRGGBBAA"},
        {R"({"skins": [{"name": "default", "attachments": {"hat": {}}}]})",
         "skins[0].attachments.hat: unknown slot"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
            "skins": [{"name": "k", "attachments": {"s": {"x": {"type": "clip"}}}}]})",
         "skins[0].attachments.s.x: unknown attachment type \"clip\""},
        {R"({"skins": [{"name": "k"}, {"name": "k"}]})", "skins[1]: duplicate name \"k\""},
        {R"({"animations": [{"name": "a", "duration": -1}]})", "animations[0]: negative duration"},
        {R"({"animations": [{"name": "a", "duration": 1, "events": [{"name": "e"}]}]})",
         "animations[0].events[0]: unknown event \"e\""},
        {R"({"events": [{"name": "e"}],
            "animations": [{"name": "a", "duration": 1, "events": [{"name": "e", "time": 2}]}]})",
         "animations[0].events[0]: time outside 0..duration"},
        {R"({"events": [{"name": "e", "int": 1.5}]})", "events[0]: \"int\" is not an integer"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a line logged for an earlier text can't satisfy the
        // check for this one.
        eng::LogCapture log;
        auto result = SkeletonData::fromJson(c.text, "broken");
        EXPECT_FALSE(result) << c.text;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
        EXPECT_TRUE(log.containsPart("[SkeletonData] Cannot load skeleton \"broken\": ")) << c.text;
    }
}

}  // namespace
