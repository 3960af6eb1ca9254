// The call-to-action bubble on the shipped bubble skeleton: its way in, idle
// and out with the text shown only while idle, a delayed entry counted in
// game time (never while the game is paused, and not cancelled by a way
// out), and the requests that must change nothing.
#include "app/ui/widgets/CTABubble.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/ui/widgets/Widgets.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/builtin_components.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "support/assets_root.h"

namespace {

using app::CTABubble;
using BubbleState = CTABubble::CTABubbleState;

constexpr double kBubbleFrame = 0.125;  // exact in binary: sums of frames are exact too

class CTABubbleTest : public ::testing::Test {
protected:
    CTABubbleTest() {
        eng::registerEngineComponents();
        app::registerWidgetComponents();
        world.setService<eng::AssetStore>(&store);
        auto tmpl = eng::Template::fromJson("Bubble", nlohmann::json::parse(R"({
          "name": "Bubble", "rect": {"sizeDelta": [360, 200]},
          "components": [
            {"type": "SkeletonAnimation"}, {"type": "SkeletonGraphic"},
            {"type": "CTABubble", "displayText": "Text"}
          ],
          "children": [{"name": "Text", "components": [{"type": "Label", "text": "Rematch!"}]}]
        })"));
        eng::GameObject* go = eng::instantiate(world, *tmpl);
        bubble = go->getComponent<CTABubble>();
        anim = go->getComponent<eng::SkeletonAnimation>();
        label = go->transform().child(0)->gameObject().getComponent<eng::Label>();
        world.step(kBubbleFrame);  // the first frame: hidden, text off, skin applied
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.step(kBubbleFrame);
    }
    void runFor(double seconds) { frames(static_cast<int>(seconds / kBubbleFrame + 0.999)); }
    std::string playing() const {
        const eng::TrackEntry* e = anim->state().getCurrent(CTABubble::kTrack);
        return e ? e->animationName() : std::string();
    }
    bool textShown() const { return label->enabled(); }

    eng::AssetStore store{test::assetsRoot(), test::assetsRoot() / "Resources"};
    eng::World world;
    CTABubble* bubble = nullptr;
    eng::SkeletonAnimation* anim = nullptr;
    eng::Label* label = nullptr;
};

TEST_F(CTABubbleTest, AFreshBubbleIsHiddenWithItsTextOffInThePizzaSkin) {
    ASSERT_TRUE(anim->valid()) << "the shipped skeleton loads";
    EXPECT_EQ(bubble->state(), BubbleState::Hidden);
    EXPECT_FALSE(bubble->IsShowing());
    EXPECT_FALSE(textShown());
    ASSERT_NE(anim->skeleton().skin(), nullptr);
    EXPECT_EQ(anim->skeleton().skin()->name(), CTABubble::kSkinPizza);
    EXPECT_EQ(playing(), "");
}

TEST_F(CTABubbleTest, InThenIdleThenOutThenHiddenWithTheTextOnlyWhileIdle) {
    bubble->SetText("Buy the outfit!");
    bubble->AnimateIn(0);
    EXPECT_EQ(bubble->state(), BubbleState::In);
    EXPECT_EQ(playing(), CTABubble::kAnimIn);
    EXPECT_FALSE(textShown());
    runFor(0.35);
    EXPECT_EQ(bubble->state(), BubbleState::Idle);
    EXPECT_EQ(playing(), CTABubble::kAnimIdle);
    EXPECT_TRUE(anim->state().getCurrent(0)->loop());
    EXPECT_TRUE(textShown());
    EXPECT_EQ(bubble->DisplayText()->text(), "Buy the outfit!");
    bubble->AnimateOut();
    EXPECT_EQ(bubble->state(), BubbleState::Out);
    EXPECT_EQ(playing(), CTABubble::kAnimOut);
    EXPECT_FALSE(textShown());
    EXPECT_TRUE(bubble->IsShowing());
    runFor(0.25);
    EXPECT_EQ(bubble->state(), BubbleState::Hidden);
    EXPECT_FALSE(bubble->IsShowing());
}

struct BubbleDelayCase {
    const char* name;
    float delay;
    float timeScale;
    int framesNotYetIn;  // frames after the call that still show Hidden
    int framesToIn;      // frames after the call by which it is In (-1: never)
};

class CTABubbleDelayTest : public CTABubbleTest,
                           public ::testing::WithParamInterface<BubbleDelayCase> {};

TEST_P(CTABubbleDelayTest, EntersInOnTheFrameItsGameTimeReachesTheDelay) {
    const BubbleDelayCase& c = GetParam();
    world.setTimeScale(c.timeScale);
    world.step(kBubbleFrame);  // the call comes in a frame that ran at that scale
    bubble->AnimateIn(c.delay);
    if (c.framesToIn == 0) {
        EXPECT_EQ(bubble->state(), BubbleState::In) << "in the same frame";
        return;
    }
    EXPECT_EQ(bubble->state(), BubbleState::Hidden);
    frames(c.framesNotYetIn);
    EXPECT_EQ(bubble->state(), BubbleState::Hidden);
    if (c.framesToIn < 0) return;
    frames(c.framesToIn - c.framesNotYetIn);
    EXPECT_EQ(bubble->state(), BubbleState::In);
}

INSTANTIATE_TEST_SUITE_P(Delays, CTABubbleDelayTest,
                         ::testing::Values(BubbleDelayCase{"zero", 0, 1, 0, 0},
                                           BubbleDelayCase{"negative", -1, 1, 0, 0},
                                           // 0.125 counted in the call's frame, then one per frame.
                                           BubbleDelayCase{"half_second", 0.5f, 1, 3, 4},
                                           BubbleDelayCase{"paused_game", 0.5f, 0, 400, -1}),
                         [](const auto& info) { return info.param.name; });

TEST_F(CTABubbleTest, AWayOutDuringADelayedEntryPlaysAndTheEntryStillComes) {
    bubble->AnimateIn(0.5f);
    bubble->AnimateOut();
    EXPECT_EQ(bubble->state(), BubbleState::Out);
    EXPECT_EQ(playing(), CTABubble::kAnimOut);
    frames(2);  // 0.25 s: the out animation ends
    EXPECT_EQ(bubble->state(), BubbleState::Hidden);
    frames(2);  // the delay's half second is up
    EXPECT_EQ(bubble->state(), BubbleState::In);
    EXPECT_EQ(playing(), CTABubble::kAnimIn);
}

TEST_F(CTABubbleTest, IdleAgainChangesNothingAndInWhileIdleReplaysWithTheTextShown) {
    bubble->AnimateIn(0);
    runFor(0.35);
    ASSERT_EQ(bubble->state(), BubbleState::Idle);
    frames(3);
    const eng::TrackEntry* loop = anim->state().getCurrent(0);
    const double time = loop->trackTime();
    label->setEnabled(false);  // to see whether the request touches the text
    bubble->SetState(BubbleState::Idle);
    EXPECT_EQ(anim->state().getCurrent(0), loop) << "the loop was not restarted";
    EXPECT_EQ(anim->state().getCurrent(0)->trackTime(), time);
    EXPECT_FALSE(textShown());
    label->setEnabled(true);

    bubble->AnimateIn(0);
    EXPECT_EQ(bubble->state(), BubbleState::In);
    EXPECT_EQ(playing(), CTABubble::kAnimIn);
    EXPECT_TRUE(textShown());
    runFor(0.35);
    EXPECT_EQ(bubble->state(), BubbleState::Idle);
    EXPECT_TRUE(textShown());
}

TEST_F(CTABubbleTest, HiddenOnAFreshBubbleKeepsItsPoseAndHiddenLaterResetsIt) {
    eng::Bone* bone = anim->skeleton().findBone("bubble");
    ASSERT_NE(bone, nullptr);
    bone->setScale(2);
    bubble->SetState(BubbleState::Hidden);
    EXPECT_FLOAT_EQ(bone->scaleX, 2) << "already hidden: nothing happens";
    bubble->SetState(BubbleState::In);
    bubble->SetState(BubbleState::Hidden);
    EXPECT_FLOAT_EQ(bone->scaleX, 1);
    EXPECT_EQ(playing(), "");
}

TEST_F(CTABubbleTest, CompletionsOnOtherTracksOrOfTheEmptyAnimationAreIgnored) {
    bubble->SetState(BubbleState::In);
    anim->state().setAnimation(1, CTABubble::kAnimOut, false);
    runFor(0.25);
    EXPECT_EQ(bubble->state(), BubbleState::In) << "track 1's out animation ended";
    anim->state().setEmptyAnimation(0);
    frames(1);
    EXPECT_EQ(bubble->state(), BubbleState::In);
}

}  // namespace

namespace {

// A bubble whose skeleton is missing still answers its callers: it says so
// once and moves through the states it is asked for, with no animation to
// end them.
TEST(CTABubbleWithoutSkeletonTest, SaysSoAndStillFollowsRequests) {
    eng::LogCapture log;
    eng::World world;
    eng::GameObject* go = world.createUIObject("Bubble");
    auto* bubble = go->addComponent<CTABubble>();
    world.step(0.125);
    EXPECT_TRUE(log.contains("[CTABubble] 'Bubble' has no skeleton to animate"));
    bubble->SetText("ignored without a label");
    bubble->AnimateIn(0);
    EXPECT_EQ(bubble->state(), BubbleState::In);
    bubble->AnimateOut();
    EXPECT_EQ(bubble->state(), BubbleState::Out);
    bubble->SetState(BubbleState::Hidden);
    EXPECT_FALSE(bubble->IsShowing());
}

}  // namespace
