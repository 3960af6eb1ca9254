/*
 * Runs scripts against a real world without a window and checks what reached it. The fixture joins
 * a world, a headless backend and a frame driver; its run() parses a script, attaches a runner to
 * the driver and steps the frames. A probe component in the world records the input it sees, while
 * failed script checks show up in the runner's failure count and in the log. Objects have to be
 * set up before run() is called, since it returns only when the frames are over.
 */
#include "engine/backend/script_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"

namespace {

using eng::Key;
using eng::MouseButton;
using eng::World;

// Writes down what input each frame saw, as "frame:event".
struct InputProbe : eng::Component {
    // Entries are in order of arrival. Within one update the order is fixed by the checks below:
    // mouse, keys, text, scroll.
    std::vector<std::string> seen;
    void update() override {
        const eng::Input& in = world().input();
        std::string f = std::to_string(world().time().frameCount) + ":";
        eng::Vec2 p = in.mousePosition();
        // Coordinates are cut to whole numbers, so expected strings such as "@300,1260" need no
        // decimals.
        std::string at = "@" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y));
        if (in.getMouseButtonDown(MouseButton::Left)) seen.push_back(f + "down" + at);
        if (in.getMouseButtonUp(MouseButton::Left)) seen.push_back(f + "up" + at);
        if (in.getKeyDown(Key::Escape)) seen.push_back(f + "esc-down");
        if (in.getKeyUp(Key::Escape)) seen.push_back(f + "esc-up");
        if (!in.textThisFrame().empty()) seen.push_back(f + "text " + in.textThisFrame());
        if (in.scrollDelta() != 0) seen.push_back(f + "scroll");
    }
    // These arrive as callbacks and are noted without a frame number. They can come before the
    // same frame's update, so "blur" and "pause" stand ahead of "7:up" in the first test.
    void onApplicationFocus(bool on) override { seen.push_back(on ? "focus" : "blur"); }
    void onApplicationPause(bool on) override { seen.push_back(on ? "pause" : "resume"); }
};

// Shares one world and driver among the runs of a test, so a second run() carries on from the
// frame where the first one ended.
class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override { probe = world.createObject("probe")->addComponent<InputProbe>(); }
    // Runs the script headless until it has nothing more to do.
    eng::ScriptRunner& run(const std::string& text, std::int64_t frames = 0) {
        // Replaces the runner of an earlier run(), so a reference returned by that call is no
        // longer valid after this one.
        runner = std::make_unique<eng::ScriptRunner>(eng::parseInputScript(text));
        // Zero means the script's own last frame, which counts the frame after a click or key for
        // its release. Tests with waits pass a generous limit instead, so that an early stop must
        // come from the script.
        driver.setFrameLimit(frames ? frames : runner->lastFrame());
        // The runner has to be attached before the driver runs, or none of its steps would take
        // part in the frames.
        runner->attach(driver);
        driver.run();
        return *runner;
    }
    // Members are destroyed in reverse order, so the runner goes before the driver, and the driver
    // before the world and backend it was built on. Keep them in this order.
    World world;
    eng::HeadlessBackend backend;
    eng::FrameDriver driver{world, backend};
    std::unique_ptr<eng::ScriptRunner> runner;
    // Owned by the object in the world; the fixture only borrows it.
    InputProbe* probe = nullptr;
};

// A click and a key are one step each but last two frames: pressed on their own frame and released
// on the next, so the click on 2 gives an up on 3. The separate down and up steps release nothing
// by themselves.
TEST_F(ScriptRunnerTest, EventsArriveOnTheirFrames) {
    run("at 2 click 100 200\n"
        "at 4 key Escape\n"
        "at 4 text hi\n"
        "at 5 scroll 1\n"
        "at 6 down 5 6\n"
        "at 7 up 7 8\n"
        "at 7 focus false\n"
        "at 7 pause true\n");
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"2:down@100,200", "3:up@100,200", "4:esc-down",
                                                     "4:text hi", "5:esc-up", "5:scroll",
                                                     "6:down@5,6", "blur", "pause", "7:up@7,8"}));
}

// The canvas is centred on (540, 960) and the button sits (-240, 300) from there, so the click
// must land on (300, 1260).
TEST_F(ScriptRunnerTest, ClickPathHitsTheObjectsCentre) {
    auto* canvas = world.createUIObject("Canvas");
    canvas->rectTransform()->setFixedRootSize({1080, 1920});
    canvas->transform().setPosition({540, 960, 0});
    auto* button = world.createUIObject("Button", canvas);
    button->rectTransform()->setSizeDelta({200, 100});
    button->rectTransform()->setAnchoredPosition({-240, 300});
    EXPECT_EQ(run("at 3 click-path Canvas/Button\n").failures(), 0);
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"3:down@300,1260", "4:up@300,1260"}));
}

// Both steps fail before any input is sent, so the probe sees nothing, and the first failure
// doesn't keep the second step from running.
TEST_F(ScriptRunnerTest, ClickingAMissingOrHiddenObjectFails) {
    world.createUIObject("Hidden")->setActive(false);
    eng::LogCapture log;
    EXPECT_EQ(run("at 2 click-path Nowhere\nat 3 click-path Hidden\n").failures(), 2);
    EXPECT_TRUE(log.contains(
        "Script check failed at frame 2: cannot click Nowhere: no such object (line 1)"));
    EXPECT_TRUE(log.contains(
        "Script check failed at frame 3: cannot click Hidden: it is inactive (line 2)"));
    EXPECT_TRUE(probe->seen.empty());
}

TEST_F(ScriptRunnerTest, ClickingACoveredButtonFails) {
    world.createObject("EventSystem")->addComponent<eng::EventSystem>();
    auto* canvas = world.createUIObject("Canvas");
    canvas->addComponent<eng::Canvas>();
    world.createUIObject("Button", canvas)->addComponent<eng::Image>();
    // The caption is a child of the button and drawn over it. Hitting it still counts as hitting
    // the button, so the first run has no failure.
    auto* caption = world.createUIObject("Caption", world.findPath("Canvas/Button"));
    caption->addComponent<eng::Label>()->setText("Ok");
    eng::LogCapture log;
    EXPECT_EQ(run("at 2 click-path Canvas/Button\n").failures(), 0);  // its caption is its own

    // Added later under the same canvas, the popup lies over the button without being part of it,
    // which makes the click fail with the popup named as the cover.
    world.createUIObject("Popup", canvas)->addComponent<eng::Image>();
    // Frame 5 lies beyond the frames used by the first run, which ended on 3 with the release of
    // its click. The line number in the message starts again at 1 because this is a new script.
    EXPECT_EQ(run("at 5 click-path Canvas/Button\n", 5).failures(), 1);
    EXPECT_TRUE(log.contains(
        "Script check failed at frame 5: cannot click Canvas/Button: covered by Popup (line 1)"));
}

// Three outcomes of one check: a match passes, a wrong state fails, and a missing object fails
// with a message of its own, even though the step asked for an active one.
TEST_F(ScriptRunnerTest, ActiveChecksPassAndFail) {
    auto* popup = world.createObject("Popup");
    popup->setActive(false);
    eng::LogCapture log;
    auto& r =
        run("at 1 expect-active Popup false\n"
            "at 2 expect-active Popup true\n"
            "at 3 expect-active Gone true\n");
    EXPECT_EQ(r.failures(), 2);
    EXPECT_TRUE(log.contains(
        "Script check failed at frame 2: Popup is inactive, expected active (line 2)"));
    EXPECT_TRUE(log.contains("Script check failed at frame 3: no object at Gone (line 3)"));
}

// The box is still active on frame 1 and hides itself during the update of frame 2. Both checks
// pass only if they run after the world's update; a check made before it would still find the box
// active on 2.
TEST_F(ScriptRunnerTest, ChecksSeeTheFrameAfterItsStep) {
    // Deactivated in the update of frame 2: a check on frame 2 already sees it.
    struct HideOnFrame2 : eng::Component {
        void update() override {
            if (world().time().frameCount == 2) gameObject().setActive(false);
        }
    };
    world.createObject("Box")->addComponent<HideOnFrame2>();
    EXPECT_EQ(run("at 1 expect-active Box true\nat 2 expect-active Box false\n").failures(), 0);
}

TEST_F(ScriptRunnerTest, ScreenshotsGoToTheHandlerOrAreSkipped) {
    eng::LogCapture log;
    run("at 2 screenshot a.png\n");
    EXPECT_TRUE(log.contains("Screenshot a.png skipped: no window"));

    // The second half needs a handler set before the run, so it builds its own world, driver and
    // runner instead of using the fixture's run().
    World other;
    eng::HeadlessBackend b;
    eng::FrameDriver d(other, b);
    eng::ScriptRunner r(eng::parseInputScript("at 2 screenshot b.png\n"));
    std::vector<std::string> shots;
    r.setScreenshot([&](const std::string& f) {
        // Records the frame on which the handler is called, which proves that the shot is taken on
        // frame 2 itself and not one later.
        shots.push_back(f + "@" + std::to_string(other.time().frameCount));
    });
    r.attach(d);
    // One frame more than the script needs, so a late or repeated shot would show up in the list.
    d.setFrameLimit(3);
    d.run();
    EXPECT_EQ(shots, (std::vector<std::string>{"b.png@2"}));
}

// The label's markup is left out of the comparison, so "<b>1</b>" reads as "1". A path may name
// the label's own object or one above it: Button has no label itself but passes through its
// caption. The three steps share frame 1 and are each checked, giving two failures.
TEST_F(ScriptRunnerTest, TextChecksReadTheLabelsPlainText) {
    auto* button = world.createUIObject("Button");
    auto* caption = world.createUIObject("Caption", button)->addComponent<eng::Label>();
    caption->setText("Taps: <b>1</b>");
    eng::LogCapture log;
    auto& r =
        run("at 1 expect-text Button Taps: 1\n"
            "at 1 expect-text Button/Caption Taps: 2\n"
            "at 1 expect-text probe anything\n");
    EXPECT_EQ(r.failures(), 2);
    EXPECT_TRUE(log.contains(
        "Script check failed at frame 1: Button/Caption reads 'Taps: 1', expected 'Taps: 2' "
        "(line 2)"));
    EXPECT_TRUE(log.contains("Script check failed at frame 1: no label at probe (line 3)"));
}

// Shows the object on the given frame's update.
struct ShowOnFrame : eng::Component {
    std::int64_t frame = 0;
    eng::GameObject* target = nullptr;
    void update() override {
        if (world().time().frameCount == frame) target->setActive(true);
    }
};

// The button has no offset from its canvas, so a click on its path lands on (540, 960).
eng::GameObject* centredButton(World& world) {
    auto* canvas = world.createUIObject("Canvas");
    canvas->rectTransform()->setFixedRootSize({1080, 1920});
    canvas->transform().setPosition({540, 960, 0});
    auto* button = world.createUIObject("Button", canvas);
    button->rectTransform()->setSizeDelta({200, 100});
    return button;
}

// Everything after the wait moves by the frames it was held: the click-path goes from 3 to 7, its
// release comes on 8, and the quit goes from 5 to 9. The release of the earlier click isn't moved
// and still comes on 2.
TEST_F(ScriptRunnerTest, AWaitHoldsTheStepsAfterItUntilItsObjectCanBeClicked) {
    eng::GameObject* button = centredButton(world);
    button->setActive(false);
    auto* show = world.createObject("Show")->addComponent<ShowOnFrame>();
    show->frame = 5;
    show->target = button;
    // Held on frames 2 to 5 (the button wakes in frame 5's step): four frames late.
    auto& r =
        run("at 1 click 10 10\n"
            "at 2 wait-for Canvas/Button 20\n"
            "at 3 click-path Canvas/Button\n"
            "at 3 expect-active Canvas/Button true\n"
            "at 5 quit\n",
            40);
    // The expect-active step moves along with the click. Checked on its written frame 3, it would
    // have found the button hidden.
    EXPECT_EQ(r.failures(), 0);
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"1:down@10,10", "2:up@10,10", "7:down@540,960",
                                                     "8:up@540,960"}));
    EXPECT_EQ(world.time().frameCount, 9);
}

// With its object there on frame 2, the wait costs no frame, and the click keeps its written frame
// 3.
TEST_F(ScriptRunnerTest, AWaitForAnObjectAlreadyThereHoldsNothing) {
    centredButton(world);
    EXPECT_EQ(run("at 2 wait-for Canvas/Button 5\nat 3 click-path Canvas/Button\nat 5 quit\n", 40)
                  .failures(),
              0);
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"3:down@540,960", "4:up@540,960"}));
}

// Held on frames 2, 3 and 4, the wait gives up on 5 (2 + 3). The run ends there instead of going
// on to the limit of 50, so the click after it is never sent.
TEST_F(ScriptRunnerTest, AWaitThatRunsOutFailsAndQuits) {
    eng::LogCapture log;
    auto& r = run("at 2 wait-for Nowhere 3\nat 3 click 1 1\n", 50);
    EXPECT_EQ(r.failures(), 1);
    EXPECT_TRUE(log.contains(
        "Script check failed at frame 5: waited 3 frames for Nowhere: no such object (line 1)"));
    EXPECT_EQ(world.time().frameCount, 5);
    EXPECT_TRUE(probe->seen.empty());
}

TEST_F(ScriptRunnerTest, AClickIfClicksWhatComesAndGoesOnWithoutWhatDoesNot) {
    eng::GameObject* button = centredButton(world);
    button->setActive(false);
    auto* show = world.createObject("Show")->addComponent<ShowOnFrame>();
    show->frame = 5;
    show->target = button;
    eng::LogCapture log;
    // The button: held on frames 2 to 5, clicked on 6. Nowhere: held on 8 to 10.
    auto& r =
        run("at 2 click-if Canvas/Button 20\n"
            "at 4 click-if Nowhere 3\n"
            "at 5 click 10 10\n"
            "at 7 quit\n",
            40);
    EXPECT_EQ(r.failures(), 0);
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"6:down@540,960", "7:up@540,960",
                                                     "12:down@10,10", "13:up@10,10"}));
    EXPECT_TRUE(log.contains("Script line 2: no Nowhere in 3 frames; going on at frame 11"));
    EXPECT_EQ(world.time().frameCount, 14);
}

// The frame with the quit is still completed, so the count is 3 and not 2, and the limit of 10 is
// never reached.
TEST_F(ScriptRunnerTest, QuitStopsAfterThatFrame) {
    run("at 3 quit\n", 10);
    EXPECT_EQ(world.time().frameCount, 3);
}

}  // namespace
