/*
 * Drives a text field through real pointer, text and key events and checks its text, its focus and
 * the events it raises. The fixture records change and end-of-edit events in two lists, and its
 * helpers feed input one frame at a time. Tests that type first click the field, since text is
 * taken only while it has focus. Other tests put several events into a single frame to pin down
 * their order. The last suite checks the UTF-8 helpers on plain strings, without a world.
 */
#include "engine/ui/input_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_fixture.h"

namespace {

class InputFieldTest : public uitest::UiFixture {
protected:
    InputFieldTest() {
        field =
            image("Field", canvas, {0, 0, 400, 80})->gameObject().addComponent<eng::InputField>();
        field->onValueChanged.add([this](const std::string& s) { values.push_back(s); });
        field->onEndEdit.add([this](const std::string& s) { ended.push_back(s); });
        // One frame passes before a test sends input; no text has been entered yet, so both lists
        // start empty.
        frame();
    }
    // Sends the whole string as one text event in one frame, which is why typing "Chef" raises a
    // single change and not four.
    void type(const std::string& text) {
        world.input().beginFrame();
        world.input().textInput(text);
        world.step(kFrame);
    }
    // Press and release go into separate frames, so one call is one full keystroke.
    void key(eng::Key k) {
        world.input().beginFrame();
        world.input().keyEvent(k, true);
        world.step(kFrame);
        world.input().beginFrame();
        world.input().keyEvent(k, false);
        world.step(kFrame);
    }
    eng::InputField* field = nullptr;
    std::vector<std::string> values, ended;
};

TEST_F(InputFieldTest, TakesTypedTextOnlyWhileFocused) {
    type("ignored");
    EXPECT_EQ(field->text(), "");
    click({200, 40});
    ASSERT_TRUE(field->focused());
    type("Chef");
    type("\x01!");  // control characters are dropped
    key(eng::Key::Backspace);
    EXPECT_EQ(field->text(), "Chef");
    // Neither the text typed before the focus nor the control character leaves an entry of its
    // own.
    EXPECT_EQ(values, (std::vector<std::string>{"Chef", "Chef!", "Chef"}));
}

TEST_F(InputFieldTest, EnterEndsTheEdit) {
    click({200, 40});
    type("Ana");
    key(eng::Key::Enter);
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Ana"}));
    type("more");
    EXPECT_EQ(field->text(), "Ana");
}

TEST_F(InputFieldTest, PressingElsewhereEndsTheEdit) {
    click({200, 40});
    type("Bo");
    // This point lies outside the 400x80 field, so the press takes the focus away and the edit
    // ends with the text typed so far.
    click({700, 700});
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Bo"}));
}

TEST_F(InputFieldTest, LimitCountsCharactersNotBytes) {
    field->setCharacterLimit(4);
    click({200, 40});
    // The fourth character ends at byte five, so a limit counted in bytes would cut the last
    // character in half.
    type("caf\xC3\xA9s");  // "cafés": five characters, six bytes
    EXPECT_EQ(field->text(), "caf\xC3\xA9");
    key(eng::Key::Backspace);  // the whole é goes
    EXPECT_EQ(field->text(), "caf");
}

// One frame's key events, as a backend feeds them between two frames.
struct BackspaceCase {
    const char* name;
    const char* before;
    int presses;  // press/release pairs in the frame
    int repeats;  // then held with this many repeats
    const char* typedAfter;
    const char* after;
};

class InputFieldBackspaceTest : public InputFieldTest,
                                public ::testing::WithParamInterface<BackspaceCase> {};

TEST_P(InputFieldBackspaceTest, EachPressOrRepeatDeletesOneCharacter) {
    const BackspaceCase& c = GetParam();
    click({200, 40});
    type(c.before);
    eng::Input& in = world.input();
    // A single beginFrame for the whole batch keeps every event below in the same step; calling
    // type() or key() here would spread them over several frames.
    in.beginFrame();
    for (int i = 0; i < c.presses; ++i) {
        in.keyEvent(eng::Key::Backspace, true);
        in.keyEvent(eng::Key::Backspace, false);
    }
    // The first press of a held key deletes too, so two repeats make three deletions and "Chef"
    // becomes "C".
    if (c.repeats > 0) in.keyEvent(eng::Key::Backspace, true);
    for (int i = 0; i < c.repeats; ++i)
        in.keyEvent(eng::Key::Backspace, true, true);
    in.textInput(c.typedAfter);
    world.step(kFrame);
    EXPECT_EQ(field->text(), c.after);
}

// Surplus presses stop at the empty string. In MultiByteCharacters two deletions remove six bytes,
// a two-byte and a four-byte character, and leave "a". TypedAfterTheDeletes goes from "Chef" to
// "Ch" and then to "Chss".
INSTANTIATE_TEST_SUITE_P(
    Cases, InputFieldBackspaceTest,
    ::testing::Values(BackspaceCase{"ThreeFastPresses", "Chef", 3, 0, "", "C"},
                      BackspaceCase{"HeldWithRepeats", "Chef", 0, 2, "", "C"},
                      BackspaceCase{"MorePressesThanText", "ab", 4, 0, "", ""},
                      BackspaceCase{"MultiByteCharacters", "a\xC3\xA9\xF0\x9F\x8D\x94", 2, 0, "",
                                    "a"},
                      BackspaceCase{"TypedAfterTheDeletes", "Chef", 2, 0, "ss", "Chss"}),
    [](const auto& info) { return std::string(info.param.name); });

// Events must be applied one by one: "Anab", then "Ana", then "Anay". Handling the deletion first
// would give "Anbc", and handling all the text first would give "Ana", as the limit would already
// have refused the "y".
TEST_F(InputFieldTest, TypingAndDeletingInOneFrameKeepTheirOrder) {
    field->setCharacterLimit(4);
    click({200, 40});
    type("Ana");
    eng::Input& in = world.input();
    in.beginFrame();
    in.textInput("bcd");  // "Anabcd": the limit keeps "Anab"
    in.keyEvent(eng::Key::Backspace, true);
    in.keyEvent(eng::Key::Backspace, false);
    in.textInput("y");
    world.step(kFrame);
    EXPECT_EQ(field->text(), "Anay");
}

TEST_F(InputFieldTest, MirrorsIntoItsLabelAndPlaceholder) {
    auto* label = world.createUIObject("Text", &field->gameObject())->addComponent<eng::Label>();
    auto* hint = image("Hint", &field->gameObject(), {0, 0, 400, 80});
    // No frame runs from here on, so the label and the placeholder must follow the text at once.
    field->setTextComponent(label);
    field->setPlaceholder(hint);
    EXPECT_TRUE(hint->enabled());
    field->setText("Hi");
    EXPECT_EQ(label->text(), "Hi");
    EXPECT_FALSE(hint->enabled());
}

struct Utf8Case {
    const char* name;
    const char* text;
    size_t length;
    // The most characters, not bytes, that utf8Truncate may keep; a cut beyond the length leaves
    // the text whole.
    size_t cut;
    const char* truncated;
    const char* popped;
};

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, NeverSplitsACodePoint) {
    const Utf8Case& c = GetParam();
    EXPECT_EQ(eng::utf8Length(c.text), c.length);
    EXPECT_EQ(eng::utf8Truncate(c.text, c.cut), c.truncated);
    // utf8PopBack edits its argument in place, so it gets a copy; on an empty string it must do
    // nothing.
    std::string s = c.text;
    eng::utf8PopBack(s);
    EXPECT_EQ(s, c.popped);
}

INSTANTIATE_TEST_SUITE_P(Cases, Utf8Test,
                         ::testing::Values(Utf8Case{"Ascii", "abc", 3, 2, "ab", "ab"},
                                           Utf8Case{"Empty", "", 0, 3, "", ""},
                                           Utf8Case{"TwoByte", "a\xC3\xA9", 2, 1, "a", "a"},
                                           Utf8Case{"FourByte", "\xF0\x9F\x8D\x94x", 2, 1,
                                                    "\xF0\x9F\x8D\x94", "\xF0\x9F\x8D\x94"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
