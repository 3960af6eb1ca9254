/*
 * Checks that the bound screen hooks translate a screen's labels on its first frame, and do so
 * once. The test puts two labels holding the same text id under one screen, one of them with its
 * own LocalizedText, then steps the world a single frame. Hooks, constants and translation tables
 * are static, so the fixture clears them before and after.
 */
#include "app/common/ScreenHooks.h"

#include <gtest/gtest.h>

#include "app/common/ConstantsApp.h"
#include "app/common/I18n.h"
#include "app/common/LocalizedText.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/screens/Screen.h"

namespace {

class ScreenHooksTest : public ::testing::Test {
protected:
    ScreenHooksTest() {
        pw::Screen::resetHooksForTests();
        app::ConstantsApp::resetForTests();
        app::I18n::resetForTests();
        app::I18n::AddTable("<t><string id=\"init_play\">Play</string></t>", "test");
    }
    // The world goes first, so its components are destroyed while the hooks and the translation
    // table still stand.
    ~ScreenHooksTest() override {
        world.reset();
        pw::Screen::resetHooksForTests();
        app::ConstantsApp::resetForTests();
        app::I18n::resetForTests();
    }
    eng::Label* label(eng::GameObject* parent, const std::string& text) {
        auto* l = world->createUIObject("Label", parent)->addComponent<eng::Label>();
        l->setText(text);
        return l;
    }
    std::unique_ptr<eng::World> world = std::make_unique<eng::World>();
};

// "Play" would show as <Play> if the bound label were looked up a second time.
TEST_F(ScreenHooksTest, AScreensFirstFrameTranslatesItsLabelsOnce) {
    // Must follow the fixture's hook reset, which would undo it, and come before the step that
    // gives the screen its first frame.
    app::bindScreenHooks();
    eng::GameObject* screen = world->createUIObject("ScreenInit");
    eng::Label* plain = label(screen, "init_play");
    eng::Label* bound = label(screen, "init_play");
    bound->gameObject().addComponent<app::LocalizedText>();
    screen->addComponent<pw::Screen>();
    eng::LogCapture log;

    world->step(1.0 / 60);

    EXPECT_EQ(plain->text(), "Play");
    EXPECT_EQ(bound->text(), "Play");
    // An empty log shows that no lookup complained, neither for init_play nor for text already
    // translated.
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
