/*
 * Drives the transition flow through its whole cycle: a request puts the cover up, its
 * in-animation ends in the in-callback, the cover idles until TRANSITION_CLOSE, and its
 * out-animation ends in the out-callback. Requests made while a cover is up wait in a queue and
 * start after it has lifted. Most tests swap the real cover into a FlowWorld and step fixed
 * frames, comparing a log of callbacks with the animation playing; the later ones use FlowWorld as
 * it comes to check whole game flows. Input is held off while the cover is up, through static
 * state shared with popups.
 */
#include "app/common/ScreenTransition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/data/Database.h"
#include "app/shell/FlowSteps.h"
#include "app/shell/FlowWorld.h"
#include "app/shell/Main.h"
#include "engine/audio/audio_clip.h"
#include "engine/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/label.h"
#include "pw/input/InputManager.h"
#include "pw/screens/ScreenManager.h"
#include "pw/sound/SoundManager.h"
#include "pw/sound/SoundManifest.h"

namespace {

using app::FLOW;
using app::ScreenTransition;
using Log = std::vector<std::string>;

// The shipped cover's animations last 0.5 s in and out: 8 frames of this.
constexpr double kTransitionDt = 1.0 / 16;

// QG_ASSETS overrides the location; without it the path is relative, so the tests must run from
// the directory that holds assets.
std::filesystem::path transitionAssetsRoot() {
    if (const char* env = std::getenv("QG_ASSETS")) return env;
    return std::filesystem::path("assets");
}

// The game's flow machine with the shipped cover in place of the fast one.
class ScreenTransitionTest : public ::testing::Test {
protected:
    // The member w is built before this body runs, so its folder of templates already exists. The
    // cover there is removed first, so no file of the fast one stays among the copied ones, and
    // this happens before a transition asks for the cover.
    ScreenTransitionTest() {
        pw::InputHold::resetForTests();
        const auto folder = w.dir.path() / "AssetBundles/screens/transition";
        std::filesystem::remove_all(folder);
        std::filesystem::copy(transitionAssetsRoot() / "AssetBundles/screens/transition", folder,
                              std::filesystem::copy_options::recursive);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            w.world.step(kTransitionDt);
    }
    // The text is captured by value because the callback runs frames later, long after the
    // argument is gone.
    ScreenTransition::Callback note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
    // Looked up afresh on each call, since a cover is destroyed when it lifts and the next
    // transition brings another.
    ScreenTransition* cover() { return w.world.findComponent<ScreenTransition>(); }
    // Gives an empty string both when there is no cover and when its first track plays nothing.
    std::string playing() {
        ScreenTransition* c = cover();
        eng::TrackEntry* entry = c ? c->skeleton->state().getCurrent(0) : nullptr;
        return entry ? entry->animationName() : "";
    }
    // Differs from cover() while the out-animation plays: the close takes the screen off the
    // manager's list at once, but the component lives until the animation has ended.
    bool coverListed() { return pw::Screens::ScreenManager::IsScreenOpen("Transition"); }

    test::FlowWorld w;
    Log log;
};

TEST_F(ScreenTransitionTest, CoversAfterTheInAnimationAndLiftsAfterTheOutAnimation) {
    w.transitions().OpenTransition(2, note("in"), note("out"), false);
    EXPECT_TRUE(w.transitions().isTransitioning());
    frames(2);
    ASSERT_TRUE(coverListed());
    EXPECT_EQ(playing(), "transition_2_in");
    EXPECT_FALSE(pw::InputManager::enabled);
    // Ten frames in all: eight for the in-animation, the others for the cover to come up.
    frames(8);
    EXPECT_EQ(log, Log{"in"});
    EXPECT_EQ(playing(), "transition_2_idle");
    EXPECT_TRUE(w.transitions().isCovered());
    app::ConstantsEvent::dispatchFlow(FLOW::TRANSITION_CLOSE);
    frames(1);
    EXPECT_FALSE(coverListed());  // off the list while its out-animation plays
    EXPECT_EQ(playing(), "transition_2_out");
    EXPECT_TRUE(w.transitions().isTransitioning());
    frames(8);
    EXPECT_EQ(log, (Log{"in", "out"}));
    EXPECT_FALSE(w.transitions().isTransitioning());
    EXPECT_EQ(cover(), nullptr);
    EXPECT_TRUE(pw::InputManager::enabled);
}

// The type and the tip flag are stored with each request. Until the first cover lifts the flow
// therefore still answers 3 and no tip, and the second request's 1 and tip appear when its own
// turn comes.
TEST_F(ScreenTransitionTest, TwoRequestsInOneFrameRunOneAfterTheOther) {
    w.transitions().OpenTransition(3, note("first in"), note("first out"), false);
    w.transitions().OpenTransition(1, note("second in"), note("second out"), true);
    EXPECT_EQ(w.transitions().TransitionType(), 3);
    EXPECT_FALSE(w.transitions().showPvpLoadingTip());
    EXPECT_EQ(w.transitions().waitingRequests(), 1u);
    frames(12);
    EXPECT_EQ(log, Log{"first in"});
    app::ConstantsEvent::dispatchFlow(FLOW::TRANSITION_CLOSE);
    // 20 frames are 1.25 s, enough for the first out-animation and the second in-animation at 0.5
    // s each.
    frames(20);
    // The second starts once the first has lifted, with its own set and tip.
    EXPECT_EQ(log, (Log{"first in", "first out", "second in"}));
    EXPECT_EQ(w.transitions().TransitionType(), 1);
    EXPECT_TRUE(w.transitions().showPvpLoadingTip());
    EXPECT_EQ(playing(), "transition_1_idle");
    EXPECT_EQ(w.transitions().waitingRequests(), 0u);
    app::ConstantsEvent::dispatchFlow(FLOW::TRANSITION_CLOSE);
    frames(12);
    EXPECT_EQ(log, (Log{"first in", "first out", "second in", "second out"}));
    EXPECT_FALSE(w.transitions().isTransitioning());
}

// No frame is stepped, so the sound must start inside OpenTransition itself. The clip lasts 2000 /
// 1000 = 2 s, and the queued request adds no second one, which leaves a single clip playing.
TEST_F(ScreenTransitionTest, ATransitionPlaysItsSoundWhenItStarts) {
    auto clip = std::make_shared<eng::AudioClip>();
    clip->name = "sfx_transition";
    clip->frequency = 1000;
    clip->channels = 1;
    clip->samples = 2000;
    ASSERT_NE(pw::SoundManifest::Instance(), nullptr);
    pw::SoundManifest::Instance()->sfxTransition = clip;
    w.transitions().OpenTransition(2, nullptr, nullptr, false);
    w.transitions().OpenTransition(2, nullptr, nullptr, false);  // waits, silent for now
    const auto& playing = pw::SoundManager::sfxController().CurrentClips();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0]->audioClip(), clip);
    EXPECT_FLOAT_EQ(playing[0]->Volume(), 1);
    EXPECT_FLOAT_EQ(playing[0]->Pitch(), 1);
}

TEST_F(ScreenTransitionTest, RequestDuringTheOutAnimationStartsOnceItHasLifted) {
    w.transitions().OpenTransition(2, nullptr, note("out"), false);
    frames(12);
    app::ConstantsEvent::dispatchFlow(FLOW::TRANSITION_CLOSE);
    frames(2);
    // Two frames into the eight-frame out-animation the cover is off the screen list, yet the flow
    // is still busy, so this request has to wait and the log stays empty.
    w.transitions().OpenTransition(3, note("late in"), note("late out"), false);
    EXPECT_EQ(log, Log{});
    frames(20);
    EXPECT_EQ(log, (Log{"out", "late in"}));
    EXPECT_EQ(playing(), "transition_3_idle");
    app::ConstantsEvent::dispatchFlow(FLOW::TRANSITION_CLOSE);
    frames(12);
    EXPECT_EQ(log, (Log{"out", "late in", "late out"}));
    EXPECT_FALSE(w.transitions().isTransitioning());
}

// The destroyed cover's own callbacks are dropped, both in and out, but the queue must still move
// on, or the waiting request would hang for good.
TEST_F(ScreenTransitionTest, ARequestWaitingBehindACoverThatWentAwayStillStarts) {
    eng::LogCapture capture;
    w.transitions().OpenTransition(2, note("in"), note("out"), false);
    w.transitions().OpenTransition(2, note("waiting in"), nullptr, false);
    frames(2);
    ASSERT_NE(cover(), nullptr);
    w.world.destroy(&cover()->gameObject());
    frames(12);
    EXPECT_EQ(log, Log{"waiting in"});
    EXPECT_TRUE(w.transitions().isCovered());
}

TEST_F(ScreenTransitionTest, LoadingTipComesOnlyOnceCoveredAndGoesWithTheClose) {
    w.transitions().OpenTransition(2, nullptr, nullptr, true);
    frames(2);
    ScreenTransition* c = cover();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->tipBackingImage->activeSelf());
    EXPECT_FALSE(c->loader->activeSelf());
    frames(8);
    EXPECT_TRUE(c->tipBackingImage->activeSelf());
    EXPECT_TRUE(c->loader->activeSelf());
    // No tip texts ship yet: the id shows between angle brackets.
    const std::string text = c->tipText->text();
    // Guards the substr below: with fewer than two characters, size() - 2 would wrap round to a
    // huge length.
    ASSERT_GT(text.size(), 2u);
    const std::string id = text.substr(1, text.size() - 2);
    // rfind with position 0 can match at the start alone, so this is a starts-with test.
    EXPECT_EQ(id.rfind("loading_tip_", 0), 0u) << text;
    app::ConstantsEvent::dispatchFlow(FLOW::TRANSITION_CLOSE);
    frames(1);
    EXPECT_FALSE(c->tipBackingImage->activeSelf());
    EXPECT_FALSE(c->loader->activeSelf());
    // The close clears the text and the flag as well as hiding the objects, so the next cover does
    // not begin with an old tip.
    EXPECT_EQ(c->tipText->text(), "");
    EXPECT_FALSE(w.transitions().showPvpLoadingTip());
}

TEST_F(ScreenTransitionTest, WithoutTheTipFlagNoTipIsShown) {
    w.transitions().OpenTransition(2, nullptr, nullptr, false);
    // 14 frames go past the in-animation, so the tip is absent because of the flag and not because
    // the cover is still closing.
    frames(14);
    ASSERT_NE(cover(), nullptr);
    EXPECT_FALSE(cover()->tipBackingImage->activeSelf());
    EXPECT_FALSE(cover()->loader->activeSelf());
}

// 29 numbers less 4 leave 25 ids. Equality checks both directions: nothing outside the list is
// drawn, and every listed id comes up. With even draws, 1000 tries miss a given id with a chance
// of 0.96^1000, about 2 in 10^18.
TEST_F(ScreenTransitionTest, TipIdsAreTheListedOnesOnly) {
    std::set<std::string> allowed;
    for (int n = 1; n <= 29; ++n)
        if (n != 10 && n != 11 && n != 15 && n != 16)
            allowed.insert("loading_tip_" + std::to_string(n));
    std::set<std::string> drawn;
    for (int i = 0; i < 1000; ++i)
        drawn.insert(ScreenTransition::drawTipId());
    EXPECT_EQ(drawn, allowed);
}

// When the out-callback runs the flow already counts as idle, though the old cover still exists. A
// request made inside it therefore starts a new transition, and the old cover's removal afterwards
// must not end that one.
TEST_F(ScreenTransitionTest, OutCallbackRunsBeforeTheScreenGoesAndMayAskForTheNext) {
    bool coverAliveInOut = false;
    w.transitions().OpenTransition(
        2, nullptr,
        [&] {
            coverAliveInOut = cover() != nullptr;
            EXPECT_FALSE(w.transitions().isTransitioning());
            w.transitions().OpenTransition(10, note("next in"), note("next out"), false);
        },
        false);
    frames(12);
    app::ConstantsEvent::dispatchFlow(FLOW::TRANSITION_CLOSE);
    frames(10);
    EXPECT_TRUE(coverAliveInOut);
    EXPECT_TRUE(w.transitions().isTransitioning());
    EXPECT_EQ(w.transitions().TransitionType(), 10);
    frames(12);
    EXPECT_EQ(log, Log{"next in"});
    EXPECT_EQ(playing(), "transition_10_idle");
    app::ConstantsEvent::dispatchFlow(FLOW::TRANSITION_CLOSE);
    frames(12);
    EXPECT_EQ(log, (Log{"next in", "next out"}));
}

// The cover does not save and restore the earlier value: input was off before it, and is on once
// the last hold is gone. The hub switch is separate state that the cover leaves untouched.
TEST_F(ScreenTransitionTest, InputComesBackWhateverItWasAndTheHubSwitchIsLeftAlone) {
    pw::InputManager::enabled = false;
    app::ConstantsApp::hubInputEnabled = true;
    w.transitions().OpenTransition(2, nullptr, nullptr, false);
    frames(12);
    EXPECT_FALSE(pw::InputManager::enabled);
    EXPECT_TRUE(app::ConstantsApp::hubInputEnabled);
    app::ConstantsEvent::dispatchFlow(FLOW::TRANSITION_CLOSE);
    frames(12);
    EXPECT_TRUE(pw::InputManager::enabled);
    EXPECT_TRUE(app::ConstantsApp::hubInputEnabled);
}

// Three frames in, the in-animation is only partly played. The close cuts it short, runs the
// in-callback at once and goes straight to the out-animation, so callers can rely on in coming
// before out.
TEST_F(ScreenTransitionTest, ClosedBeforeItCoveredStillRunsTheInCallbackFirst) {
    w.transitions().OpenTransition(2, note("in"), note("out"), false);
    frames(3);
    app::ConstantsEvent::dispatchFlow(FLOW::TRANSITION_CLOSE);
    frames(1);
    EXPECT_EQ(log, Log{"in"});
    EXPECT_EQ(playing(), "transition_2_out");
    frames(8);
    EXPECT_EQ(log, (Log{"in", "out"}));
}

// The close arrives before the cover has had a frame. It must be remembered and not lost, or the
// cover would stay up with nothing left to lift it.
TEST_F(ScreenTransitionTest, OpenedAndClosedInOneDrainStillEnds) {
    w.transitions().OpenTransition(1, note("in"), note("out"), false);
    app::ConstantsEvent::dispatchFlow(FLOW::TRANSITION_CLOSE);
    frames(12);
    EXPECT_EQ(log, (Log{"in", "out"}));
    EXPECT_FALSE(w.transitions().isTransitioning());
    EXPECT_EQ(cover(), nullptr);
}

// Each stage ends within two frames instead of waiting for an animation that cannot finish, so a
// missing set costs the visuals but not the callbacks.
TEST_F(ScreenTransitionTest, ASetWithoutAnimationsIsLoggedAndCountsAsPlayed) {
    eng::LogCapture capture;
    w.transitions().OpenTransition(7, note("in"), note("out"), false);
    frames(2);
    EXPECT_EQ(log, Log{"in"});
    EXPECT_TRUE(capture.containsPart("no animation transition_7_in"));
    app::ConstantsEvent::dispatchFlow(FLOW::TRANSITION_CLOSE);
    frames(2);
    EXPECT_EQ(log, (Log{"in", "out"}));
    EXPECT_FALSE(w.transitions().isTransitioning());
}

// With no request waiting, a lost cover ends the transition without running either callback, and
// gives back its hold on input. The later request shows that the flow is usable again.
TEST_F(ScreenTransitionTest, CoverDestroyedBeforeItLiftedEndsTheTransitionQuietly) {
    eng::LogCapture capture;
    w.transitions().OpenTransition(2, note("in"), note("out"), false);
    frames(2);
    ASSERT_NE(cover(), nullptr);
    w.world.destroy(&cover()->gameObject());
    frames(1);
    EXPECT_FALSE(w.transitions().isTransitioning());
    EXPECT_TRUE(capture.containsPart("went away before it lifted"));
    EXPECT_TRUE(pw::InputManager::enabled);
    frames(12);
    EXPECT_TRUE(log.empty());
    w.transitions().OpenTransition(2, note("again"), nullptr, false);
    frames(12);
    EXPECT_EQ(log, Log{"again"});
}

// Without a cover template the flow covers and lifts at once, logged.
TEST(ScreenTransitionWithoutScreenTest, CoversAndLiftsAtOnce) {
    test::FlowWorld w(/*withTemplates=*/false);
    eng::LogCapture capture;
    Log log;
    w.transitions().OpenTransition(
        2, [&] { log.push_back("in"); }, [&] { log.push_back("out"); }, false);
    w.frame();
    EXPECT_EQ(log, Log{"in"});
    EXPECT_TRUE(capture.containsPart("No transition screen came up"));
    app::ConstantsEvent::dispatchFlow(FLOW::TRANSITION_CLOSE);
    w.frame();
    EXPECT_EQ(log, (Log{"in", "out"}));
    EXPECT_FALSE(w.transitions().isTransitioning());
    // A close with no transition running is ignored; the out-callback must not run a second time.
    app::ConstantsEvent::dispatchFlow(FLOW::TRANSITION_CLOSE);  // nothing left to lift
    w.frame();
    EXPECT_EQ(log, (Log{"in", "out"}));
}

// The second chain asking for the cover in the same frame runs after the first.
TEST(ScreenTransitionFlowTest, SecondCoveredChainInOneFrameRunsAfterTheFirst) {
    test::FlowWorld w;
    app::Database::PlayerData()->setIsFirstPlay(false);
    app::ConstantsEvent::dispatchFlow(FLOW::MAIN_HUB_OPEN);
    app::ConstantsEvent::dispatchFlow(FLOW::HUB_TO_MATCHMAKING);
    w.frames(12);
    const std::set<std::string> open = w.openScreens();
    EXPECT_TRUE(open.count("PvpMatchmakingScreen"));
    EXPECT_FALSE(open.count("MainHubScreen"));
    EXPECT_TRUE(w.contentScenes().count("hub"));
    EXPECT_FALSE(w.transitions().isTransitioning());
}

// The match ends while another cover is up: the results still come.
TEST(ScreenTransitionFlowTest, EndOfMatchDuringARunningTransitionStillShowsTheResults) {
    test::FlowWorld w;
    app::Database::PlayerData()->setIsFirstPlay(false);
    app::ConstantsApp::GameplaySceneName = "gameplay-pvp";
    app::flows::load("gameplay-pvp");
    w.frames(2);
    int ended = 0;
    app::Main::OnEndGame.add([&] { ++ended; });
    // Without callbacks nothing closes this cover by itself, so it stays up until the test
    // dispatches the close and keeps the end-of-match chain waiting behind it.
    w.transitions().OpenTransition(3, nullptr, nullptr, false);
    w.frames(2);
    app::ConstantsEvent::dispatchFlow(FLOW::END_GAME_OPEN);
    w.frames(4);
    EXPECT_EQ(ended, 0);  // waiting behind the running cover
    app::ConstantsEvent::dispatchFlow(FLOW::TRANSITION_CLOSE);
    // The test sends no second close, yet the flow ends idle: the end-of-match chain lifts its own
    // cover.
    w.frames(10);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(w.contentScenes(), std::set<std::string>{"results-pvp"});
    EXPECT_TRUE(w.openScreens().count("EndGameScreen"));
    EXPECT_FALSE(w.transitions().isTransitioning());
}

}  // namespace

namespace {

// A popup that holds input under the cover keeps it off when the cover
// lifts, and input comes back with the popup; the popup's hold is counted
// with the cover's whichever comes first.
TEST_F(ScreenTransitionTest, APopupsHoldUnderTheCoverKeepsInputOff) {
    pw::InputManager::enabled = true;
    w.transitions().OpenTransition(2, nullptr, nullptr, false);
    frames(2);
    pw::InputHold popup;
    popup.take();
    app::ConstantsEvent::dispatchFlow(FLOW::TRANSITION_CLOSE);
    frames(12);
    EXPECT_FALSE(pw::InputManager::enabled) << "the cover turned input on under the popup";
    popup.release();
    EXPECT_TRUE(pw::InputManager::enabled) << "the popup restored the cover's off";
}

}  // namespace
