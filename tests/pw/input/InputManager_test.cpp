/*
 * Tests the input hub through whole frames: raw key, mouse and stick state goes in, a frame steps
 * the world and raises the unscaled tick, and the events that the hub sends out are compared in
 * order. The hub's state is static and shared by the tests, so the base fixture resets it before
 * and after each one, and the actions are registered after that reset. The last tests carry
 * bindings through the saved preferences, once by way of a real file in a temporary folder.
 */
#include "pw/input/InputManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/application.h"
#include "engine/log.h"
#include "pw/input/InputFixture.h"
#include "pw/saving/ConstantsSaving.h"
#include "pw/saving/DataPrefs.h"
#include "pw/saving/SaveLoadXml.h"
#include "support/temp_dir.h"

namespace {

using input_test::Edge;
using input_test::InputFixture;
using pw::ControllerControl;
using pw::INPUT_TYPE;
using pw::InputManager;

// The base constructor has already reset the hub when this one runs, so the registrations are not
// wiped again.
class InputManagerTest : public InputFixture {
protected:
    InputManagerTest() { input_test::registerGameActions(); }
};

struct DefaultCase {
    const char* name;
    // Takes the fixture as an argument, so the table can be built from small lambdas that each
    // hold only their key, button or control.
    std::function<void(InputManagerTest&, bool)> drive;  // press (true) or release
    INPUT_TYPE raised;
};

TEST_F(InputManagerTest, EachDefaultBindingRaisesItsActionOnceDownAndOnceUp) {
    auto key = [](eng::Key k) {
        return [k](InputManagerTest& t, bool down) { t.input().keyEvent(k, down); };
    };
    auto button = [](eng::MouseButton b) {
        return [b](InputManagerTest& t, bool down) { t.input().pointerButton(b, down, {5, 5}); };
    };
    auto stick = [](ControllerControl c) {
        // Full deflection is well above the 0.9 that a stick must exceed to count as down, and 0
        // releases it.
        return [c](InputManagerTest& t, bool down) { t.stick().set(c, down ? 1.0f : 0.0f); };
    };
    const DefaultCase cases[] = {
        {"back key", key(eng::Key::Escape), INPUT_TYPE::UI_ESC},
        {"left mouse", button(eng::MouseButton::Left), INPUT_TYPE::MOUSE_L},
        {"right mouse", button(eng::MouseButton::Right), INPUT_TYPE::MOUSE_R},
        {"Q", key(eng::Key::Q), INPUT_TYPE::ROTATE_LEFT},
        {"E", key(eng::Key::E), INPUT_TYPE::ROTATE_RIGHT},
        {"stick down", stick(ControllerControl::LeftStickDown), INPUT_TYPE::SWIPE_DOWN},
        {"stick up", stick(ControllerControl::LeftStickUp), INPUT_TYPE::SWIPE_UP},
        {"stick left", stick(ControllerControl::LeftStickLeft), INPUT_TYPE::SWIPE_LEFT},
        {"stick right", stick(ControllerControl::LeftStickRight), INPUT_TYPE::SWIPE_RIGHT},
    };
    // The hub is not reset between rows, so each row must release what it pressed; a control left
    // down would add its edge to a later row.
    for (const DefaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.drive(*this, true);
        EXPECT_EQ(frameEdges(), (std::vector<Edge>{{c.raised, true}}));
        EXPECT_TRUE(frameEdges().empty());  // held
        EXPECT_TRUE(InputManager::getInputDown(c.raised));
        c.drive(*this, false);
        EXPECT_EQ(frameEdges(), (std::vector<Edge>{{c.raised, false}}));
    }
    // Keys nobody is bound to raise nothing.
    input().keyEvent(eng::Key::W, true);
    EXPECT_TRUE(frameEdges().empty());
}

TEST_F(InputManagerTest, WhileDisabledNothingIsRaisedAndStatesWait) {
    // Three keys cover the three ways a state can differ when input returns: Q was down before and
    // is released during the silence, E goes down and up within it, and Escape goes down and stays
    // down.
    input().keyEvent(eng::Key::Q, true);  // held through the silence
    frame();
    InputManager::enabled = false;
    input().keyEvent(eng::Key::E, true);  // pressed and released while silenced
    EXPECT_TRUE(frameEdges().empty());
    input().keyEvent(eng::Key::E, false);
    input().keyEvent(eng::Key::Escape, true);  // pressed while silenced, still held
    EXPECT_TRUE(frameEdges().empty());
    input().keyEvent(eng::Key::Q, false);
    EXPECT_TRUE(frameEdges().empty());
    EXPECT_TRUE(InputManager::getInputDown(INPUT_TYPE::ROTATE_LEFT));  // kept its state

    // The hub compares the last state it kept with the present one. Escape now gives a down edge
    // and Q an up edge, while E ends as it began and gives none. UI_ESC comes first because it was
    // registered before ROTATE_LEFT.
    InputManager::enabled = true;
    EXPECT_EQ(frameEdges(),
              (std::vector<Edge>{{INPUT_TYPE::UI_ESC, true}, {INPUT_TYPE::ROTATE_LEFT, false}}));
}

TEST_F(InputManagerTest, ListenerAddedDuringDeliveryHearsOnlyLaterEdgesOfTheStep) {
    std::vector<Edge> late;
    bool added = false;
    InputManager::inputEvent().add([&](INPUT_TYPE, bool) {
        // The flag lets only the first edge add a listener; otherwise the second edge would add
        // another.
        if (added) return;
        added = true;
        InputManager::inputEvent().add([&](INPUT_TYPE t, bool d) { late.emplace_back(t, d); });
    });
    input().keyEvent(eng::Key::Escape, true);  // UI_ESC comes before ROTATE_LEFT
    input().keyEvent(eng::Key::Q, true);
    frame();
    // The edge that caused the adding, UI_ESC, is not passed to the new listener, but the next
    // edge of the same frame is.
    EXPECT_EQ(late, (std::vector<Edge>{{INPUT_TYPE::ROTATE_LEFT, true}}));
}

TEST_F(InputManagerTest, UnboundAndUnregisteredTypesAnswerFalse) {
    // MOUSE_MOVE is not among the registered actions. The pointer really moves vertically here,
    // which shows that the motion leaves no state behind that could be asked for.
    input().pointerMove({10, 10});
    frame();
    input().pointerMove({10, 40});
    frame();
    EXPECT_FALSE(InputManager::getInputDown(INPUT_TYPE::MOUSE_MOVE));
    EXPECT_FALSE(InputManager::getInputFresh(INPUT_TYPE::MOUSE_MOVE));
    EXPECT_FALSE(InputManager::getInputData(INPUT_TYPE::MOUSE_MOVE).has_value());
}

TEST_F(InputManagerTest, VerticalPointerMotionRaisesMouseMove) {
    int moves = 0;
    InputManager::inputEvent().add([&](INPUT_TYPE t, bool down) {
        if (t == INPUT_TYPE::MOUSE_MOVE && down) ++moves;
    });
    input().pointerMove({100, 100});
    frame();
    // Drops whatever the first placing of the pointer raised, so the steps start from a known
    // position.
    moves = 0;
    // Only a change in y counts, in either direction: 100 to 130 and 130 to 90 raise one event
    // each, the move from x 100 to 150 raises none, and neither does standing still.
    const std::pair<eng::Vec2, int> steps[] = {
        {{100, 130}, 1}, {{100, 90}, 1}, {{150, 90}, 0}, {{150, 90}, 0}};
    for (auto [to, expected] : steps) {
        input().pointerMove(to);
        frame();
        EXPECT_EQ(moves, expected) << to.x << "," << to.y;
        moves = 0;
    }
}

// Points the save layer at a temporary folder and resets it on both sides of the test, as it is
// static like the hub.
class InputBindingsSaveTest : public InputManagerTest {
protected:
    InputBindingsSaveTest() {
        pw::SaveLoadXml::resetForTests();
        pw::SaveLoadXml::configure(pw::SaveSettings::forApplication(app));
    }
    ~InputBindingsSaveTest() override { pw::SaveLoadXml::resetForTests(); }

    // Must stay above app, whose paths are built from it; the folder is also destroyed after app
    // for that reason.
    test::TempDir dir;
    eng::Application app{dir / "data", dir / "streaming", "en_GB.UTF-8"};
};

TEST_F(InputBindingsSaveTest, SavedBindingsComeBackAfterARestart) {
    using pw::MouseControl;
    InputManager::actionSet().getGameBinding(INPUT_TYPE::MOVE_UP)->setBindings(eng::Key::W, true);
    InputManager::actionSet()
        .getGameBinding(INPUT_TYPE::MOVE_LEFT)
        ->setBindings(MouseControl::RightButton, true);
    // Gets a key and a controller control in two calls. The second must not remove the first, as
    // the expected row has both S and DPadDown.
    auto* down = InputManager::actionSet().getGameBinding(INPUT_TYPE::MOVE_DOWN);
    down->setBindings(eng::Key::S, true);
    down->setBindings(ControllerControl::DPadDown, true);
    pw::DataPrefs prefs;
    // Counts calls of the write callback: it runs once for the whole set of bindings, not once per
    // action.
    int writes = 0;
    InputManager::saveInputBindings(prefs, [&] {
        ++writes;
        pw::SaveLoadXml::writeAsync(pw::ConstantsSaving::prefs(), prefs, [] {});
    });
    EXPECT_EQ(writes, 1);

    // A fresh run: the same registrations, then the file.
    InputManager::resetForTests();
    input_test::registerGameActions();
    // A new object, so what it holds can only have come from the file. It is used right after the
    // call without a frame in between, so the test needs the read to be finished on return.
    pw::DataPrefs read;
    pw::SaveLoadXml::readAsync(pw::ConstantsSaving::prefs(), read, [] {});
    eng::LogCapture log;
    InputManager::loadInputBindings(read);

    // The strings are the action's name, then its key, mouse button and controller control, with
    // "None" for a kind that is not bound. MOVE_RIGHT was never given a binding, so loading it is
    // logged and leaves it unbound.
    const struct {
        INPUT_TYPE type;
        pw::InputData data;
    } expected[] = {
        {INPUT_TYPE::MOVE_UP, {"MOVE_UP", "W", "None", "None"}},
        {INPUT_TYPE::MOVE_LEFT, {"MOVE_LEFT", "None", "RightButton", "None"}},
        {INPUT_TYPE::MOVE_DOWN, {"MOVE_DOWN", "S", "None", "DPadDown"}},
        {INPUT_TYPE::MOVE_RIGHT, {"MOVE_RIGHT", "None", "None", "None"}},
    };
    for (const auto& e : expected)
        EXPECT_EQ(InputManager::getInputData(e.type), e.data) << e.data.type;
    EXPECT_TRUE(log.contains("Ignoring binding-less input MOVE_RIGHT"));

    // Equal names alone would not show that the bindings work, so a key and a control are pressed
    // as well. MOVE_DOWN is reached through its controller control here, not through S.
    std::vector<Edge> seen;
    InputManager::inputEvent().add([&](INPUT_TYPE t, bool d) { seen.emplace_back(t, d); });
    input().keyEvent(eng::Key::W, true);
    stick().set(ControllerControl::DPadDown, 1.0f);
    frame();
    EXPECT_EQ(seen,
              (std::vector<Edge>{{INPUT_TYPE::MOVE_UP, true}, {INPUT_TYPE::MOVE_DOWN, true}}));
}

TEST_F(InputBindingsSaveTest, UnknownNamesInTheFileAreLoggedAndReadAsNone) {
    pw::DataPrefs prefs;
    // The three names are judged separately: the unknown key and control are logged and become
    // None, while the valid mouse button beside them is kept.
    prefs.setInput("MOVE_UP", "Banana", "LeftButton", "Wheel");
    eng::LogCapture log;
    InputManager::loadInputBindings(prefs);
    EXPECT_TRUE(log.containsPart("Unknown key \"Banana\" for MOVE_UP"));
    EXPECT_TRUE(log.containsPart("Unknown controller control \"Wheel\" for MOVE_UP"));
    EXPECT_EQ(InputManager::getInputData(INPUT_TYPE::MOVE_UP),
              (pw::InputData{"MOVE_UP", "None", "LeftButton", "None"}));
}

}  // namespace
