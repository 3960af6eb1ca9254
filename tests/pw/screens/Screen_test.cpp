/*
 * Checks what a screen does to the game around it: it switches hub input off while open, listens
 * for the back key, plays click sounds and has its labels translated. These effects go through
 * static switches, hooks and an input event on Screen, which the fixture resets around each test.
 * A screen takes them up when it is created and gives them back when its object is destroyed at
 * the end of a frame, so closing alone is not enough and frame() has to follow.
 */
#include "pw/screens/Screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pw/screens/ScreenFixture.h"

namespace {

using pw::INPUT_TYPE;
using pw::Screen;
using pw::ScreenSound;
using pw::Screens::ScreenManager;
using screens_test::clickLog;
using screens_test::ScreenFixture;

class ScreenTest : public ScreenFixture {};

TEST_F(ScreenTest, HubInputStaysOffUntilTheLastScreenOverTheHubCloses) {
    struct Case {
        const char* name;
        const char* firstClosed;
        const char* lastClosed;
    };
    const Case cases[] = {{"older first", "A", "B"}, {"newer first", "B", "A"}};
    // Both closing orders run in the same world, so the second pass also shows that the first one
    // left the switch on and no screen open.
    for (const Case& c : cases) {
        ASSERT_TRUE(Screen::hubInputEnabled()) << c.name;
        open(screenTemplate("A"));
        EXPECT_FALSE(Screen::hubInputEnabled()) << c.name;
        // B finds the switch already off because of A. It still has to count as a screen over the
        // hub, or closing A first would turn input back on beneath it.
        open(screenTemplate("B"));  // created while hub input is off
        EXPECT_FALSE(Screen::hubInputEnabled()) << c.name;

        ScreenManager::CloseScreen(c.firstClosed);
        frame();
        // One screen is still over the hub: swipes must not leak through.
        EXPECT_FALSE(Screen::hubInputEnabled()) << c.name;
        EXPECT_EQ(listedIds(), (std::vector<std::string>{c.lastClosed})) << c.name;

        ScreenManager::CloseScreen(c.lastClosed);
        frame();
        EXPECT_TRUE(Screen::hubInputEnabled()) << c.name;
    }
}

TEST_F(ScreenTest, ScreensClosedInOneFrameGiveHubInputBackOnce) {
    open(screenTemplate("A"));
    open(screenTemplate("B"));
    open(screenTemplate("C"));
    // All three are destroyed within the same frame. The switch must come back on, and no leftover
    // count may keep it off or upset the next screen.
    ScreenManager::CloseAllScreens();
    frame();
    EXPECT_TRUE(Screen::hubInputEnabled());
    open(screenTemplate("D"));  // the count starts again from nothing
    EXPECT_FALSE(Screen::hubInputEnabled());
    ScreenManager::CloseScreen("D");
    frame();
    EXPECT_TRUE(Screen::hubInputEnabled());
}

TEST_F(ScreenTest, ScreenCreatedWhileHubInputIsOffNeverTurnsItOn) {
    // Here something other than a screen has switched hub input off. The screen notes that on
    // creation, and closing it must not undo a choice it did not make.
    Screen::hubInputEnabled() = false;
    open(screenTemplate("A"));
    EXPECT_FALSE(listed("A")->flagHubAlreadyEnabled());
    ScreenManager::CloseScreen("A");
    frame();
    EXPECT_FALSE(Screen::hubInputEnabled());
}

TEST_F(ScreenTest, HubSwitchHookIsTheOneTheScreensTurn) {
    bool gameSwitch = true;
    // The hook holds the address of a local variable, so the screen has to be created and
    // destroyed within this test. The fixture puts the hook back afterwards.
    Screen::hooks().hubInputEnabled = &gameSwitch;
    open(screenTemplate("A"));
    EXPECT_FALSE(gameSwitch);
    ScreenManager::CloseAllScreens();
    frame();
    EXPECT_TRUE(gameSwitch);
}

TEST_F(ScreenTest, BackKeyRunsEveryOpenScreensCloseClickInCreationOrder) {
    std::vector<ScreenSound> sounds;
    Screen::hooks().playSound = [&](ScreenSound s) { sounds.push_back(s); };
    open(screenTemplate("A"));
    open(screenTemplate("B"));
    open(screenTemplate("C"));
    // Raising A again changes the drawing order, not the subscription order.
    open(screenTemplate("A"));

    // Only a press of UI_ESC counts, so neither its release nor the press of another key may reach
    // a close click.
    Screen::inputSource().raise(INPUT_TYPE::UI_ESC, false);  // a release
    Screen::inputSource().raise(INPUT_TYPE::UI_OK, true);
    EXPECT_TRUE(clickLog().empty());

    Screen::inputSource().raise(INPUT_TYPE::UI_ESC, true);
    EXPECT_EQ(clickLog(), (std::vector<std::string>{"A", "B", "C"}));
    // One sound for each screen: RecordingScreen calls the base OnClickClose() before it logs its
    // id, and the base plays the sound.
    EXPECT_EQ(sounds, std::vector<ScreenSound>(3, ScreenSound::ClickClose));
}

TEST_F(ScreenTest, ScreenWithoutTheBaseStepsNeitherBlocksHubInputNorHearsTheBackKey) {
    // BareScreen overrides awake() and onDestroy() without calling the base, and those are the
    // steps that switch hub input and subscribe to the back key.
    open(screenTemplate("Start", "BareScreen"));
    EXPECT_TRUE(Screen::hubInputEnabled());
    EXPECT_EQ(Screen::inputSource().count(), 0u);
}

TEST_F(ScreenTest, DestroyedScreenStopsListening) {
    open(screenTemplate("A"));
    ASSERT_EQ(Screen::inputSource().count(), 1u);
    ScreenManager::CloseScreen("A");
    // Closing does not unsubscribe the screen. That happens when its object is destroyed, one
    // frame() later.
    EXPECT_EQ(Screen::inputSource().count(), 1u);  // destroyed at the end of the frame
    frame();
    EXPECT_EQ(Screen::inputSource().count(), 0u);
    Screen::inputSource().raise(INPUT_TYPE::UI_ESC, true);
    EXPECT_TRUE(clickLog().empty());
}

TEST_F(ScreenTest, WorldTornDownWithAScreenOpenLeavesNoHandlerBehind) {
    {
        // A second world is used so that it can be destroyed at the end of this block with its
        // screen still open. No close call and no frame come in between, so destruction alone has
        // to remove both the handler and the list entry.
        eng::World other;
        eng::GameObject* root = other.createUIObject("UI");
        ScreenManager::OpenScreen(screenTemplate("A"), &root->transform(), app::GameStateEnum::Hub);
        ASSERT_EQ(Screen::inputSource().count(), 1u);
    }
    EXPECT_EQ(Screen::inputSource().count(), 0u);
    EXPECT_TRUE(listedIds().empty());
}

TEST_F(ScreenTest, FirstFrameTranslatesTheLabelsUnderTheScreenAndSeesItsState) {
    std::vector<std::string> translated;
    app::GameStateEnum seen = app::GameStateEnum::Init;
    // The hook reads the state from the screen itself. That only works if OpenScreen has set the
    // state before the first frame runs; seen starts as Init, so Results can only come from there.
    Screen::hooks().translateLabels = [&](eng::GameObject& object) {
        translated.push_back(object.name());
        seen = object.getComponent<Screen>()->FromGameState();
    };
    open(screenTemplate("A"), app::GameStateEnum::Results);
    EXPECT_TRUE(translated.empty());  // not inside instantiation
    frame();
    EXPECT_EQ(translated, (std::vector<std::string>{"A"}));
    EXPECT_EQ(seen, app::GameStateEnum::Results);
}

TEST_F(ScreenTest, ButtonClickPlaysTheOpenSound) {
    std::vector<ScreenSound> sounds;
    Screen::hooks().playSound = [&](ScreenSound s) { sounds.push_back(s); };
    open(screenTemplate("A"));
    listed("A")->PlayButtonClickSFX();
    // The hook was already in place when the screen opened, so the single entry also shows that
    // opening plays no sound by itself.
    EXPECT_EQ(sounds, (std::vector<ScreenSound>{ScreenSound::ClickOpen}));
}

}  // namespace
