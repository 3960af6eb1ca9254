/*
 * Checks the component that puts a localized text on a label: it shows the text on waking and
 * fills the placeholders once arguments are given. The fixture supplies one English entry with two
 * placeholders and a pair of doubled braces, which shows whether the text has been formatted.
 */
#include "pw/localization/LocalizationUI.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/label.h"
#include "pw/assets/AssetFixture.h"
#include "pw/localization/LocalizationManager.h"

namespace {

class LocalizationUITest : public test::AssetFixture {
protected:
    void SetUp() override {
        AssetFixture::SetUp();
        pw::LocalizationManager::resetForTests();
        resource(
            "Data/localization/en.xml",
            R"(<strings region="en"><string id="score">{0} of {1} {{max}}</string></strings>)");
    }
    void TearDown() override {
        pw::LocalizationManager::resetForTests();
        AssetFixture::TearDown();
    }
    // The id is in place before the object wakes, as a template sets it.
    pw::LocalizationUI* make(const std::string& id) {
        eng::GameObject* go = world.createUIObject("Label");
        go->setActive(false);
        // The label is added before the component that writes to it, and both wait on an inactive
        // object until the id is set.
        label = go->addComponent<eng::Label>();
        auto* ui = go->addComponent<pw::LocalizationUI>();
        ui->id = id;
        go->setActive(true);
        return ui;
    }
    eng::Label* label = nullptr;
};

TEST_F(LocalizationUITest, WakesWithTheTextUnformatted) {
    make("score");
    EXPECT_EQ(label->text(), "{0} of {1} {{max}}");
}

TEST_F(LocalizationUITest, ArgumentsFillThePlaceholders) {
    pw::LocalizationUI* ui = make("score");
    ui->setVariables({"3", "5"});
    // Formatting also turns the doubled braces into single ones.
    EXPECT_EQ(label->text(), "3 of 5 {max}");
    ui->setText("score", {"1", "2"});
    EXPECT_EQ(label->text(), "1 of 2 {max}");
}

TEST_F(LocalizationUITest, TooFewArgumentsShowTheTextAsItIs) {
    pw::LocalizationUI* ui = make("score");
    eng::LogCapture log;
    ui->setVariables({"3"});
    // Nothing is filled in part: {0} stays although its argument was given.
    EXPECT_EQ(label->text(), "{0} of {1} {{max}}");
    EXPECT_TRUE(
        log.containsPart("[LocalizationUI] The text of 'score' does not fit its arguments"));
}

}  // namespace
