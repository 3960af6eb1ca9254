/*
 * Drives the slides, bounces, fades and curve moves of TransitionManager by stepping a world in
 * fixed ticks and comparing positions, scales and colours at chosen frames. The manager runs the
 * screen animations as its own routines, whereas the curve moves are handed back as routines for
 * the caller to start. Completion callbacks are counted in calls. The manager is reached through a
 * static Instance and as a service of its world, and both must follow the lifetime of the first
 * manager.
 */
#include "app/common/TransitionManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/assets/asset_store.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/world.h"

namespace {

using app::TransitionDir;
using app::TransitionManager;
using eng::Vec2;
using eng::Vec3;

// A binary fraction, so that 0.5 s is exactly 8 frames.
constexpr double kDt = 1.0 / 16;

// Holds the curve moves, which the caller starts on its own component.
class Mover : public eng::Component {};

class TransitionManagerTest : public ::testing::Test {
protected:
    TransitionManagerTest() {
        // Instance is static and outlasts a single test, so it is cleared before this manager is
        // created and again in the destructor. A leftover instance would make this one the refused
        // second manager.
        TransitionManager::resetForTests();
        manager = world.createObject("TransitionManager")->addComponent<TransitionManager>();
        eng::GameObject* root = world.createUIObject("UserInterface");
        root->rectTransform()->setFixedRootSize({1080, 1920});
        panel = world.createUIObject("Panel", root);
        // The panel fills its parent with no extra size, so a shift of one parent size is a shift
        // of exactly 1 in its anchors.
        panel->rectTransform()->setAnchors({0, 0}, {1, 1});
        panel->rectTransform()->setSizeDelta({0, 0});
    }
    ~TransitionManagerTest() override { TransitionManager::resetForTests(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.step(kDt);
    }
    TransitionManager::Callback counter() {
        // The callback captures the fixture and may run on a later frame, so it must not outlive
        // the test.
        return [this] { ++calls; };
    }
    Vec2 anchorMin() const { return panel->rectTransform()->anchorMin(); }

    eng::World world;
    TransitionManager* manager = nullptr;
    eng::GameObject* panel = nullptr;
    int calls = 0;
};

// A world torn down at the end of a test or a run used to leave Instance
// pointing at the destroyed manager; the next screen's fade then crashed.
TEST(TransitionManagerInstance, GoesWithItsWorld) {
    // The inner scope destroys the world, so the last check reads Instance after the manager is
    // gone.
    app::TransitionManager::resetForTests();
    {
        eng::World world;
        world.createObject("Transitions")->addComponent<app::TransitionManager>();
        world.step(1.0 / 60);
        ASSERT_NE(app::TransitionManager::Instance(), nullptr);
    }
    EXPECT_EQ(app::TransitionManager::Instance(), nullptr);
}

TEST_F(TransitionManagerTest, SlideIntoViewFromTheLeftStartsOneWidthRightAndCallsBackAFrameLate) {
    // The final false selects a linear slide instead of the easing curve. No frame has run yet, so
    // the first step adds no time and the panel is still at its start. It then needs 8 frames of
    // 1/16 s to cover the 0.5 s.
    manager->TransitionScreenIntoViewFromDirection(panel, TransitionDir::Left, counter(), false);
    EXPECT_EQ(anchorMin(), (Vec2{1, 0}));
    EXPECT_EQ(panel->rectTransform()->anchorMax(), (Vec2{2, 1}));
    frames(1);
    EXPECT_FLOAT_EQ(anchorMin().x, 0.875f);  // linear: 1/8 of the way
    // Frame 8 lands on the target, and the callback waits for frame 9, so its code sees a frame in
    // which the panel has already arrived.
    frames(7);
    EXPECT_EQ(anchorMin(), (Vec2{0, 0}));
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    // Further frames show that the callback runs once and is not repeated.
    frames(10);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(manager->currentAnimation().running());
}

TEST_F(TransitionManagerTest, SlideOutMovesOneParentSizeTowardsEachDirection) {
    struct Case {
        TransitionDir dir;
        Vec2 end;
    };
    // Left and Right shift x by 1 and -1, Up and Down shift y by 1 and -1. The value 7 names no
    // direction, so it gives no shift.
    const Case cases[] = {{TransitionDir::Left, {1, 0}},
                          {TransitionDir::Right, {-1, 0}},
                          {TransitionDir::Up, {0, 1}},
                          {TransitionDir::Down, {0, -1}},
                          {static_cast<TransitionDir>(7), {0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.dir));
        // The previous pass left the panel one size away, so it is put back before the next slide.
        panel->rectTransform()->setAnchors({0, 0}, {1, 1});
        calls = 0;
        // Started between frames, the first step counts the last frame's time.
        frames(1);
        manager->TransitionScreenInDirection(panel, c.dir, counter(), false);
        // The start itself counts as one step of 1/16 s, so 7 more frames complete the 8 steps of
        // the slide. The callback follows on the next frame.
        frames(7);
        EXPECT_EQ(anchorMin(), c.end);
        EXPECT_EQ(panel->rectTransform()->anchorMax(), (c.end + Vec2{1, 1}));
        EXPECT_EQ(calls, 0);
        frames(1);
        EXPECT_EQ(calls, 1);  // an out-of-range direction still runs its time
    }
}

TEST_F(TransitionManagerTest, SlidesFollowTheirCurveUnclamped) {
    // With the last argument true, the slide in reads easeInCurve and the slide out reads
    // easeOutCurve. At its end the first curve gives 2, so y goes from 1 to 1 + 2 * (0 - 1) = -1.
    manager->easeInCurve = eng::AnimationCurve::linear(0, 0, 1, 2);
    manager->easeOutCurve = eng::AnimationCurve::constant(0, 1, 0.5f);
    manager->TransitionScreenIntoViewFromDirection(panel, TransitionDir::Up, nullptr, true);
    frames(8);
    EXPECT_FLOAT_EQ(anchorMin().y, -1);  // overshot to twice the way
    panel->rectTransform()->setAnchors({0, 0}, {1, 1});
    manager->TransitionScreenInDirection(panel, TransitionDir::Down, nullptr, true);
    // The constant curve gives 0.5 at any time, so the panel stands halfway to y = -1 whichever
    // frame is looked at.
    frames(3);
    EXPECT_FLOAT_EQ(anchorMin().y, -0.5f);
}

TEST_F(TransitionManagerTest, BounceInActivatesOvershootsAndSettlesAtItsOwnScale) {
    // The scale the panel has at the call is the one the bounce must settle at, so a value other
    // than 1 shows that it is read and not assumed.
    panel->transform().setLocalScale({2, 2, 1});
    panel->setActive(false);
    // The curve peaks at 1.5, which on a scale of 2 means 3. Frames need not hit the peak exactly,
    // so the check below asks for more than 2.5.
    manager->bounceCurve = eng::AnimationCurve({{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}});
    manager->BounceScreenIn(panel, counter());
    // The activation and the zero scale both take effect inside the call, so the panel cannot be
    // seen at full size for a frame.
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(panel->transform().localScale(), (Vec3{0, 0, 0}));
    float largest = 0;
    for (int i = 0; i < 6; ++i) {
        frames(1);
        largest = std::max(largest, panel->transform().localScale().x);
    }
    EXPECT_GT(largest, 2.5f);
    EXPECT_EQ(panel->transform().localScale(), (Vec3{2, 2, 0}));  // depth scale 0
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(TransitionManagerTest, BounceOutShrinksToNothing) {
    // Uneven scales show that each axis shrinks to 0 from its own value.
    panel->transform().setLocalScale({1.5f, 0.5f, 1});
    manager->BounceScreenOut(panel, counter());
    frames(6);  // 0.375 s >= 0.35 s
    EXPECT_EQ(panel->transform().localScale(), (Vec3{0, 0, 0}));
    frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(TransitionManagerTest, FadesKeepTheColourAndReturnToTheImagesOwnAlpha) {
    auto* image = panel->addComponent<eng::Image>();
    image->setColor({0.25f, 0.5f, 0.75f, 0.8f});
    // The image's alpha at the call, 0.8, is remembered as the target before the alpha is set to
    // 0. Red, green and blue are left as they are.
    manager->AlphaIn(image, counter());
    EXPECT_EQ(image->color(), (eng::Color{0.25f, 0.5f, 0.75f, 0}));
    frames(7);
    EXPECT_EQ(image->color(), (eng::Color{0.25f, 0.5f, 0.75f, 0.8f}));
    EXPECT_EQ(calls, 1);
    // This fade starts from the 0.8 that the first one restored, and the image stays at alpha 0
    // afterwards.
    manager->AlphaOut(image, counter());
    frames(7);
    EXPECT_EQ(image->color(), (eng::Color{0.25f, 0.5f, 0.75f, 0}));
    EXPECT_EQ(calls, 2);
}

TEST_F(TransitionManagerTest, MissingTargetsCallBackAtOnce) {
    eng::GameObject* plain = world.createObject("NoRect");
    manager->TransitionScreenIntoViewFromDirection(nullptr, TransitionDir::Up, counter(), true);
    // An object without a RectTransform cannot slide, so it is treated like a null target.
    manager->TransitionScreenInDirection(plain, TransitionDir::Up, counter(), true);
    manager->BounceScreenIn(nullptr, counter());
    manager->BounceScreenOut(nullptr, counter());
    manager->AlphaIn(nullptr, counter());
    manager->AlphaOut(nullptr, counter());
    manager->BounceScreenIn(nullptr, nullptr);  // no callback either
    // No frame has been stepped: the six callbacks ran inside the calls themselves. Callers can
    // therefore wait for the callback even when there is nothing to animate.
    EXPECT_EQ(calls, 6);
    EXPECT_EQ(manager->runningRoutineCount(), 0);
}

TEST_F(TransitionManagerTest, FrozenTimeHoldsEveryAnimation) {
    world.setTimeScale(0);
    manager->BounceScreenIn(panel, counter());
    // Sixty frames would far outlast the bounce, but at time scale 0 they add no time, so neither
    // the scale nor the callback moves on.
    frames(60);
    EXPECT_EQ(panel->transform().localScale(), (Vec3{0, 0, 0}));
    EXPECT_EQ(calls, 0);
    world.setTimeScale(1);
    // Six frames complete the bounce and the seventh runs the callback, just as if the freeze had
    // not happened.
    frames(7);
    EXPECT_EQ(calls, 1);
}

TEST_F(TransitionManagerTest, TargetDestroyedOnTheWayIsLeftAloneAndTheCallbackStillRuns) {
    auto* image = panel->addComponent<eng::Image>();
    manager->BounceScreenIn(panel, counter());
    manager->AlphaOut(image, counter());
    // Three animations now share the panel or its image. They run on the manager, so destroying
    // the panel does not stop them, and each must check its target again before writing to it.
    manager->TransitionScreenInDirection(panel, TransitionDir::Left, counter(), true);
    frames(2);
    world.destroy(panel);
    frames(10);
    EXPECT_EQ(calls, 3);
}

// Several at once on one target: none stops another; the last writer wins.
TEST_F(TransitionManagerTest, AnimationsOnOneTargetRunSideBySide) {
    manager->BounceScreenOut(panel, counter());
    manager->BounceScreenIn(panel, counter());
    // The second bounce does not cancel the first, so both are counted and both call back.
    EXPECT_EQ(manager->runningRoutineCount(), 2);
    frames(7);
    EXPECT_EQ(calls, 2);
}

TEST_F(TransitionManagerTest, CurveMoveRunsOnTheCallersComponentWithDepth500) {
    auto* mover = world.createObject("Mover")->addComponent<Mover>();
    eng::GameObject* coin = world.createObject("Coin");
    coin->transform().setLocalPosition({10, 20, 7});
    // The call only builds the routine. Nothing is touched until startRoutine, which runs the
    // first step at once and sets the depth to 500.
    eng::Routine move = manager->TweenToLocalPositionCurveXY(
        &coin->transform(), {100, 200}, 0.5f, eng::AnimationCurve::linear(0, 0, 1, 1),
        eng::AnimationCurve::constant(0, 1, 0), counter());
    EXPECT_EQ(coin->transform().localPosition(), (Vec3{10, 20, 7}));  // not started yet
    mover->startRoutine(std::move(move));
    EXPECT_EQ(coin->transform().localPosition(), (Vec3{10, 20, 500}));
    frames(4);
    // X and y follow separate curves. Halfway, x is 10 + 0.5 * (100 - 10) = 55, while the y curve
    // stays at 0 and keeps y at 20.
    EXPECT_EQ(coin->transform().localPosition(), (Vec3{55, 20, 500}));
    frames(4);
    // The end position is read from the curves as well, so y finishes at 20 and not at the
    // target's 200.
    EXPECT_EQ(coin->transform().localPosition(), (Vec3{100, 20, 500}));
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    // The routine belonged to the mover, so the manager never counted it.
    EXPECT_EQ(manager->runningRoutineCount(), 0);
}

TEST_F(TransitionManagerTest, DelayedCurveMoveWaitsThenMovesAndScales) {
    auto* mover = world.createObject("Mover")->addComponent<Mover>();
    eng::GameObject* coin = world.createObject("Coin");
    coin->transform().setLocalPosition({0, 0, 3});
    coin->transform().setLocalScale({2, 2, 2});
    coin->setActive(false);
    // The 0.2 s is the delay and the 0.25 s the move, which takes 4 frames. Until the delay is
    // over the coin stays inactive and unmoved.
    mover->startRoutine(manager->TweenToLocalPositionCurveXYAndScaleTo(
        &coin->transform(), {80, 40}, {1, 0}, 0.2f, 0.25f, eng::AnimationCurve::linear(0, 0, 1, 1),
        eng::AnimationCurve::linear(0, 0, 1, 1), counter()));
    frames(3);  // 0.1875 s
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_EQ(coin->transform().localPosition(), (Vec3{0, 0, 3}));
    // The fourth frame reaches 0.25 s, past the delay, and already makes the first step of a
    // quarter: x is 80 / 4 = 20, the x scale 2 - 0.25 = 1.75 and the y scale 2 - 0.5 = 1.5. The
    // depth scale is set to 1.
    frames(1);
    EXPECT_TRUE(coin->activeSelf());
    EXPECT_EQ(coin->transform().localPosition(), (Vec3{20, 10, 500}));
    EXPECT_EQ(coin->transform().localScale(), (Vec3{1.75f, 1.5f, 1}));
    frames(3);
    EXPECT_EQ(coin->transform().localPosition(), (Vec3{80, 40, 500}));
    EXPECT_EQ(coin->transform().localScale(), (Vec3{1, 0, 1}));
    frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(TransitionManagerTest, CurveMoveOfAMissingTransformOnlyCallsBack) {
    auto* mover = world.createObject("Mover")->addComponent<Mover>();
    mover->startRoutine(manager->TweenToLocalPositionCurveXY(
        nullptr, {1, 1}, 0.5f, eng::AnimationCurve::linear(0, 0, 1, 1),
        eng::AnimationCurve::linear(0, 0, 1, 1), counter()));
    // The callback has run inside startRoutine, with no frame stepped.
    EXPECT_EQ(calls, 1);
    mover->startRoutine(manager->TweenToLocalPositionCurveXY(
        nullptr, {1, 1}, 0.5f, eng::AnimationCurve::linear(0, 0, 1, 1),
        eng::AnimationCurve::linear(0, 0, 1, 1), nullptr));
    EXPECT_EQ(mover->runningRoutineCount(), 0);
}

TEST_F(TransitionManagerTest, ASecondManagerIsRefusedAndDestructionStopsTheLatestAnimation) {
    EXPECT_EQ(TransitionManager::Instance(), manager);
    {
        eng::LogCapture log;
        // The first manager keeps its place as Instance; the newcomer is reported in the log and
        // does not replace it.
        world.createObject("Another")->addComponent<TransitionManager>();
        EXPECT_TRUE(log.containsPart("second TransitionManager"));
    }
    EXPECT_EQ(TransitionManager::Instance(), manager);
    manager->BounceScreenIn(panel, counter());
    // Unlike a lost target, a lost manager takes its routines with it, so the pending callback
    // never runs. Code that waits for it must not rely on it across such a teardown.
    world.destroy(&manager->gameObject());
    frames(20);
    EXPECT_EQ(TransitionManager::Instance(), nullptr);
    EXPECT_EQ(calls, 0);
}

TEST_F(TransitionManagerTest, TheScreensOfTheWorldReachTheFirstManagerAsItsService) {
    EXPECT_EQ(world.service<TransitionManager>(), manager);
    {
        eng::LogCapture log;
        world.createObject("Another")->addComponent<TransitionManager>();
    }
    EXPECT_EQ(world.service<TransitionManager>(), manager);
    world.destroy(&manager->gameObject());
    frames(1);
    // The refused manager does not move up when the first one goes, so the world is left without
    // this service.
    EXPECT_EQ(world.service<TransitionManager>(), nullptr);
}

TEST_F(TransitionManagerTest, CurvesLoadFromTextAndBadOnesAreLoggedAndKept) {
    eng::LogCapture log;
    // A curve with an empty key list counts as well formed, so the load succeeds. The value 3 at
    // time 1 marks the new bounceCurve for the checks below.
    EXPECT_TRUE(manager->loadCurves(R"({
        "bounceCurve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 3}]},
        "bounceOutCurve": {"keys": []}, "easeInCurve": {"keys": []},
        "easeOutCurve": {"keys": []}, "alphaCurve": {"keys": []}})",
                                    "test"));
    EXPECT_GT(manager->bounceCurve(1), 2.9f);
    // Here bounceCurve has the wrong type and the others are absent. The load does not stop at the
    // first fault, as both bounceCurve and alphaCurve are named in the log, and the earlier curve
    // survives.
    EXPECT_FALSE(manager->loadCurves(R"({"bounceCurve": 5})", "broken"));
    EXPECT_GT(manager->bounceCurve(1), 2.9f);
    EXPECT_TRUE(log.containsPart("\"bounceCurve\" is missing or malformed"));
    EXPECT_TRUE(log.containsPart("\"alphaCurve\" is missing or malformed"));
    EXPECT_FALSE(manager->loadCurves("[not json", "garbage"));
    EXPECT_TRUE(log.containsPart("garbage are not a JSON object"));
}

std::filesystem::path managerAssetsRoot() {
    // QG_ASSETS overrides the asset folder. Without it the path is relative, so the test must run
    // from the directory that contains assets.
    if (const char* env = std::getenv("QG_ASSETS")) return env;
    return std::filesystem::path("assets");
}

// Every shipped curve is a progress curve: 0 at the start, 1 at the end.
TEST_F(TransitionManagerTest, ShippedCurvesLoadCleanAndEndOnTheirTarget) {
    eng::AssetStore store(managerAssetsRoot(), managerAssetsRoot() / "Resources");
    eng::LogCapture log;
    ASSERT_TRUE(manager->loadCurves(store));
    EXPECT_TRUE(log.lines().empty());
    for (const eng::AnimationCurve* curve :
         {&manager->bounceCurve, &manager->bounceOutCurve, &manager->easeInCurve,
          &manager->easeOutCurve, &manager->alphaCurve}) {
        // Slides apply curve values unclamped, so a curve that did not end at 1 would leave a
        // screen short of its place or beyond it.
        EXPECT_FLOAT_EQ(curve->evaluate(0), 0);
        EXPECT_FLOAT_EQ(curve->evaluate(1), 1);
    }
    EXPECT_GT(manager->bounceCurve(0.6f), 1);  // the pop passes the element's size
}

}  // namespace
