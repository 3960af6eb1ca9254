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
        frame();
    }
    void type(const std::string& text) {
        world.input().beginFrame();
        world.input().textInput(text);
        world.step(kFrame);
    }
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
    click({700, 700});
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Bo"}));
}

TEST_F(InputFieldTest, LimitCountsCharactersNotBytes) {
    field->setCharacterLimit(4);
    click({200, 40});
    type("caf\xC3\xA9s");  // "cafés": five characters, six bytes
    EXPECT_EQ(field->text(), "caf\xC3\xA9");
    key(eng::Key::Backspace);  // the whole é goes
    EXPECT_EQ(field->text(), "caf");
}

TEST_F(InputFieldTest, MirrorsIntoItsLabelAndPlaceholder) {
    auto* label = world.createUIObject("Text", &field->gameObject())->addComponent<eng::Label>();
    auto* hint = image("Hint", &field->gameObject(), {0, 0, 400, 80});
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
    size_t cut;
    const char* truncated;
    const char* popped;
};

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, NeverSplitsACodePoint) {
    const Utf8Case& c = GetParam();
    EXPECT_EQ(eng::utf8Length(c.text), c.length);
    EXPECT_EQ(eng::utf8Truncate(c.text, c.cut), c.truncated);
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
