/*
 * Follows a pose from its timelines to the screen. AnimationState::update moves the time,
 * applyState writes the bones and slots of a Skeleton for that time, and computeWorldTransforms
 * combines each bone with its parent, calling an optional hook per bone on the way.
 * SkeletonGraphic then turns the posed slots into draw commands. The tests check numbers at each
 * of these stages on one small rig, and the last one checks that faulty timelines are refused when
 * the data is loaded.
 */
#include "engine/skeleton/skeleton_pose.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/skeleton_graphic.h"
#include "engine/ui/ui_fixture.h"
#include "engine/ui/ui_renderer.h"

namespace {

// Two bones, two slots, an arm swing and a face track with a blink.
constexpr const char* kRig = R"({
  "bones": [ {"name": "root"}, {"name": "arm", "parent": "root", "x": 10} ],
  "slots": [ {"name": "body", "bone": "root", "attachment": "body"},
             {"name": "hand", "bone": "arm", "attachment": "hand"} ],
  "skins": [ {"name": "default", "attachments": {
                "body": {"body": {"path": "stage/chef", "width": 20, "height": 40}},
                "hand": {"hand": {"path": "icons/icon_like", "width": 8, "height": 8},
                         "fist": {"path": "icons/icon_fire", "width": 8, "height": 8}}}},
             {"name": "hat", "attachments": {
                "hand": {"hand": {"path": "icons/icon_crown", "width": 8, "height": 8}}}} ],
  "animations": [
    {"name": "wave", "duration": 1,
     "bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]},
               "arm": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 10, "y": 0}],
                       "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 3, "y": 1}]}}},
    {"name": "grab", "duration": 1,
     "slots": {"hand": {"attachment": [{"time": 0.4, "name": "fist"}, {"time": 0.8, "name": null}],
                        "color": [{"time": 0, "color": "ffffffff"}, {"time": 1, "color": "ffffff00"}]}}},
    {"name": "turn", "duration": 1,
     "bones": {"root": {"rotate": [{"time": 0, "angle": 180}]}}} ]
})";

std::shared_ptr<const eng::SkeletonData> rig() {
    auto r = eng::SkeletonData::fromJson(kRig, "rig");
    // Has to be EXPECT: an ASSERT macro returns without a value, which doesn't compile in a
    // function that returns one.
    EXPECT_TRUE(r.ok()) << r.error;
    return r.data;
}

void expectNearPoint(eng::Vec3 p, float x, float y) {
    EXPECT_NEAR(p.x, x, 1e-4);
    EXPECT_NEAR(p.y, y, 1e-4);
}

// The rig half-way through its "wave", posed.
struct WavingHalfway {
    // Declared first because members are initialised in this order, and the two below are built
    // from it.
    std::shared_ptr<const eng::SkeletonData> data = rig();
    eng::Skeleton skeleton{data};
    eng::AnimationState state{data};
    WavingHalfway() {
        state.setAnimation(0, "wave", false);
        state.update(0.5f);
        // update() only moves the track time; the skeleton keeps its old pose until the state is
        // applied to it.
        eng::applyState(state, skeleton);
    }
};

TEST(SkeletonPose, TwoBoneRigHalfwayThroughItsTimelines) {
    WavingHalfway rigged;
    eng::Skeleton& skeleton = rigged.skeleton;
    eng::AnimationState& state = rigged.state;
    std::vector<eng::Affine2> world;
    eng::computeWorldTransforms(skeleton, world);
    ASSERT_EQ(world.size(), 2u);
    // Halfway between the keys 0 and 90. Rotation is interpolated linearly in time.
    EXPECT_FLOAT_EQ(skeleton.bones()[0].rotation, 45);
    EXPECT_FLOAT_EQ(skeleton.bones()[1].x, 15);      // set-up 10 plus half of 10
    EXPECT_FLOAT_EQ(skeleton.bones()[1].scaleX, 2);  // set-up 1 times half-way 2
    // The arm sits 15 along the root's x axis. Turned by 45° that is 15 * 0.7071, about 10.61, in
    // both x and y.
    const float h = 15 * std::sqrt(0.5f);
    expectNearPoint(world[1].apply({0, 0, 0}), h, h);  // the arm's origin, turned 45°
    // One unit along the arm is stretched to 2 by its scaleX and turned with the root, which adds
    // about 1.41 to each coordinate.
    expectNearPoint(world[1].apply({1, 0, 0}), h + 2 * std::sqrt(0.5f), h + 2 * std::sqrt(0.5f));
    // Without a track the bones go back to the set-up pose.
    state.clearTracks();
    eng::applyState(state, skeleton);
    eng::computeWorldTransforms(skeleton, world);
    expectNearPoint(world[1].apply({0, 0, 0}), 10, 0);
}

TEST(SkeletonPose, HigherTrackOverridesWhatItKeys) {
    auto data = rig();
    eng::Skeleton skeleton(data);
    eng::AnimationState state(data);
    state.setAnimation(0, "wave", false);
    state.setAnimation(1, "turn", false);
    state.update(0.5f);
    eng::applyState(state, skeleton);
    // The upper track replaces the 45° that "wave" gives the root; adding them would make 225.
    // "turn" has a single key at time 0, and its value holds from there on.
    EXPECT_FLOAT_EQ(skeleton.bones()[0].rotation, 180);
    EXPECT_FLOAT_EQ(skeleton.bones()[1].x, 15);  // not keyed by the upper track
}

TEST(SkeletonPose, SlotTimelinesSwitchAttachmentsAndFadeColour) {
    auto data = rig();
    struct Case {
        float time;
        const char* attachment;  // null: nothing shown
        // The colour keys fade from ff to 00 over 1 s, so the alpha is 1 - time.
        float alpha;
    } cases[] = {{0.2f, "hand", 0.8f}, {0.5f, "fist", 0.5f}, {0.9f, nullptr, 0.1f}};
    for (const Case& c : cases) {
        // Fresh objects for each case, so that one update from zero lands exactly on the wanted
        // time.
        eng::Skeleton skeleton(data);
        eng::AnimationState state(data);
        state.setAnimation(0, "grab", false);
        state.update(c.time);
        eng::applyState(state, skeleton);
        const eng::Slot& hand = skeleton.slots()[1];
        SCOPED_TRACE(c.time);
        if (c.attachment) {
            ASSERT_NE(hand.getAttachment(), nullptr);
            EXPECT_EQ(hand.getAttachment()->name, c.attachment);
        } else {
            EXPECT_EQ(hand.getAttachment(), nullptr);
        }
        EXPECT_NEAR(hand.color.a, c.alpha, 1e-4);
    }
}

TEST(SkeletonPose, LocalPoseHookRunsPerBoneAfterTheAnimationBeforeWorld) {
    WavingHalfway rigged;
    eng::Skeleton& skeleton = rigged.skeleton;
    std::vector<std::string> seen;
    std::vector<eng::Affine2> world;
    eng::computeWorldTransforms(skeleton, world, [&](eng::Bone& b) {
        seen.push_back(b.name() + "@" + std::to_string(static_cast<int>(b.rotation)));
        if (b.name() == "root") b.setScale(2);  // a taller customer
    });
    // The parent comes first, and the 45 shows that the animated rotation is already in place when
    // the hook runs.
    EXPECT_EQ(seen, (std::vector<std::string>{"root@45", "arm@0"}));
    // The hook's change counts for the bone and everything below it in the same pass: 15 * 2 = 30
    // along the turned axis.
    const float h = 30 * std::sqrt(0.5f);  // the arm's offset doubles with its parent
    expectNearPoint(world[1].apply({0, 0, 0}), h, h);
}

class SkeletonGraphicTest : public uitest::UiFixture {};

TEST_F(SkeletonGraphicTest, CombinedSkinsDrawEachSlotAsAnImageInSlotOrder) {
    eng::GameObject* g = box("Chef", canvas, {100, 100, 200, 200});
    auto* anim = g->addComponent<eng::SkeletonAnimation>();
    anim->setSkeletonData(rig());
    // It gets no data of its own and draws from the SkeletonAnimation on the same object.
    auto* graphic = g->addComponent<eng::SkeletonGraphic>();
    // A look assembled from two skins: the hat skin's hand wins over the default's.
    eng::Skin look("look");
    look.addSkin(*anim->data()->defaultSkin());
    // Added second because, for a slot and name that both skins have, the later one wins.
    look.addSkin(*anim->data()->findSkin("hat"));
    anim->skeleton().setSkin(&look);
    // Looks the set-up attachments up again, now with the combined skin.
    anim->skeleton().setSlotsToSetupPose();
    anim->skeleton().slots()[0].color = {1, 0, 0, 1};
    eng::buildDrawList(world);
    const auto& cmds = world.drawList().commands;
    // One command per slot with something to show, in the order of the slot list: the body first,
    // then the hand over it.
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].kind, eng::DrawCommand::Kind::Sprite);
    EXPECT_EQ(cmds[0].texture, "stage/chef");
    EXPECT_EQ(cmds[0].color, (eng::Color{1, 0, 0, 1}));
    EXPECT_EQ(cmds[1].texture, "icons/icon_crown");
    // Skeleton units are the rect's, from its pivot (here its lower-left corner
    // at 100, 100): the body is 20x40 about it.
    EXPECT_NEAR(cmds[0].corners[0].x, 90, 1e-3);
    EXPECT_NEAR(cmds[0].corners[0].y, 80, 1e-3);
    // Corner 2 is on the right-hand side: 100 + 10 + 8 / 2 = 114.
    EXPECT_NEAR(cmds[1].corners[2].x, 114, 1e-3);  // the hand, 10 to the right, 8 wide
    // The hook shapes the pose that is drawn.
    graphic->localPose = [](eng::Bone& b) {
        if (b.name() == "root") b.setScale(2, 1);
    };
    eng::buildDrawList(world);
    // With the root twice as wide the body reaches 20 to the left of the pivot and not 10, so 100
    // - 20 = 80.
    EXPECT_NEAR(world.drawList().commands[0].corners[0].x, 80, 1e-3);
}

TEST(SkeletonJsonTimelines, BadTimelinesAreRejectedWithWhere) {
    struct Case {
        const char* animation;
        const char* error;
    } cases[] = {
        {R"({"name": "a", "duration": 1, "bones": {"leg": {}}})", "unknown bone"},
        {R"({"name": "a", "duration": 1, "bones": {"root": {"rotate": [{"time": 2}]}}})",
         "time outside 0..duration"},
        {R"({"name": "a", "duration": 1, "slots": {"nope": {}}})", "unknown slot"},
        {R"({"name": "a", "duration": 1, "slots": {"s": {"color": [{"time": 0}]}}})",
         "missing \"color\""},
    };
    for (const Case& c : cases) {
        eng::LogCapture log;
        // The frame around each animation supplies a bone "root" and a slot "s", so that the
        // animation itself holds the only fault.
        std::string text = std::string(R"({"bones": [{"name": "root"}],
            "slots": [{"name": "s", "bone": "root"}], "animations": [)") +
                           c.animation + "]}";
        auto r = eng::SkeletonData::fromJson(text, "bad");
        EXPECT_FALSE(r.ok()) << c.animation;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
}

}  // namespace
