/*
 * Checks the component that reads a label's text as a key and puts the translation in its place.
 * The fixture adds a small table straight to the shared static one, without files or a store, and
 * clears it afterwards. A label has to carry its text before the component is added, since that is
 * when the key is taken.
 */
#include "app/common/LocalizedText.h"

#include <gtest/gtest.h>

#include "app/common/I18n.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/label.h"
#include "engine/world.h"

namespace {

using app::I18n;
using app::LocalizedText;

class LocalizedTextTest : public ::testing::Test {
protected:
    LocalizedTextTest() {
        I18n::resetForTests();
        I18n::AddTable(
            "<t><string id=\"play\">Play</string><string id=\"zone\">Zone {0}</string></t>",
            "test");
    }
    ~LocalizedTextTest() override { I18n::resetForTests(); }

    // The authored text is in place before the component wakes, as a template sets it.
    LocalizedText* make(const std::string& authored) {
        eng::GameObject* go = world.createUIObject("Label");
        label = go->addComponent<eng::Label>();
        label->setText(authored);
        return go->addComponent<LocalizedText>();
    }

    eng::World world;
    eng::Label* label = nullptr;
};

TEST_F(LocalizedTextTest, TheAuthoredTextIsTheKey) {
    LocalizedText* text = make("play");
    EXPECT_EQ(text->localizationId(), "play");
    EXPECT_EQ(label->text(), "Play");
}

TEST_F(LocalizedTextTest, FormatKeepsTheKeyAndUnlocalizedTextSkipsTheLookup) {
    LocalizedText* text = make("zone");
    EXPECT_EQ(label->text(), "Zone {0}");
    // The key is kept apart from the displayed text, so "zone" is still known after the label has
    // changed to "Zone {0}".
    text->FormatID({3});
    EXPECT_EQ(label->text(), "Zone 3");
    // The text is deliberately also a valid key: a lookup would have shown "Zone {0}" instead.
    text->setTextUnlocalized("zone");
    EXPECT_EQ(label->text(), "zone");
    EXPECT_EQ(text->localizationId(), "zone");
    eng::LogCapture log;
    text->SetLocalizationIDFormat("missing", {1});
    EXPECT_EQ(label->plainText(), "[missing]");
    EXPECT_FALSE(log.containsPart("unsupported tag")) << "the gap is shown, not taken for a tag";
    EXPECT_EQ(text->localizationId(), "missing");
}

TEST_F(LocalizedTextTest, WithoutALabelItWarnsAndStaysQuiet) {
    eng::LogCapture log;
    auto* text = world.createUIObject("Bare")->addComponent<LocalizedText>();
    // Has no label to write to, so the call must get by without one.
    text->SetLocalizationID("play");
    EXPECT_TRUE(log.containsPart("[LocalizedText] No label on \"Bare\""));
    EXPECT_EQ(text->label(), nullptr);
}

}  // namespace
