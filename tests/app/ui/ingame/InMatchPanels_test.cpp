// The panels over a match: the in-match menu's four buttons, the help
// panel's resume, and the loading panel's one-shot message.
#include <gtest/gtest.h>

#include <vector>

#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/ui/ingame/PanelCommand.h"
#include "app/ui/ingame/ScreenGameplayMenu.h"
#include "app/ui/ingame/ScreenHelp.h"
#include "app/ui/ingame/ScreenLoading.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/sound/SoundManager.h"

namespace {

using app::FLOW;

// The panels are built straight into a bare world, with nothing there to act on their flows. A
// button press therefore shows up only as an entry in `raised`.
class InMatchPanels : public ::testing::Test {
protected:
    InMatchPanels() {
        flows = app::ConstantsEvent::eventFlow.subscribe(
            [this](FLOW f, app::GameStateEnum) { raised.push_back(f); });
    }
    ~InMatchPanels() override {
        // The callback writes to this fixture, so it is dropped before the members go. The mute
        // and the loading message are static and would otherwise carry over into the next test.
        flows.reset();
        pw::SoundManager::resetForTests();
        app::ScreenLoading::Message.reset();
    }
    void frame() { world.step(1.0 / 60); }

    app::ScreenLoading* openLoading() {
        eng::GameObject* object = world.createUIObject("ScreenLoading");
        // The object stays inactive until its label is attached, so the screen finds promptText in
        // place when it opens. The frame after activation lets it take the message.
        object->setActive(false);
        auto* screen = object->addComponent<app::ScreenLoading>();
        screen->promptText = world.createUIObject("Message", object)->addComponent<eng::Label>();
        object->setActive(true);
        frame();
        return screen;
    }

    eng::World world;
    std::vector<FLOW> raised;
    eng::Subscription flows;
};

// The exit button only asks for confirmation. Resume and the back key's OnClickClose() must end in
// the same flow, which is why the close flow is expected twice.
TEST_F(InMatchPanels, MenuButtonsRaiseTheirFlows) {
    auto* menu = world.createUIObject("Menu")->addComponent<app::ScreenGameplayMenu>();
    menu->onButtonHelpClick();
    menu->onButtonExitClick();
    menu->onButtonResumeClick();
    menu->OnClickClose();
    EXPECT_EQ(raised, (std::vector<FLOW>{FLOW::HELP_OPEN, FLOW::QUIT_CONFIRM_OPEN,
                                         FLOW::GAMEPLAY_MENU_CLOSE, FLOW::GAMEPLAY_MENU_CLOSE}));
}

TEST_F(InMatchPanels, SoundButtonShowsAndFlipsTheMute) {
    // Muted before the panel opens, so the first check shows that the icon is read from the sound
    // manager and is not just a default.
    pw::SoundManager::setMute(true);
    eng::GameObject* object = world.createUIObject("Menu");
    // Inactive until the icon is attached, for the same reason as in openLoading().
    object->setActive(false);
    auto* menu = object->addComponent<app::ScreenGameplayMenu>();
    menu->soundToggleButton = world.createUIObject("Icon", object)->addComponent<eng::Image>();
    object->setActive(true);
    frame();
    EXPECT_EQ(menu->soundToggleButton->sprite(), menu->soundOffSprite) << "opened muted";
    menu->onButtonSoundToggleClick();
    EXPECT_FALSE(pw::SoundManager::Mute());
    EXPECT_EQ(menu->soundToggleButton->sprite(), menu->soundOnSprite);
    menu->onButtonSoundToggleClick();
    EXPECT_TRUE(pw::SoundManager::Mute());
    EXPECT_EQ(menu->soundToggleButton->sprite(), menu->soundOffSprite);
    // The sound button changes the mute and its own icon but must raise no flow, so the menu stays
    // open.
    EXPECT_TRUE(raised.empty());
}

// Both calls go to the same panel and each raises its flow: unlike the inbox's close control, this
// one is not limited to a single use.
TEST_F(InMatchPanels, HelpResumeAndBackKeyCloseTheHelp) {
    auto* help = world.createUIObject("Help")->addComponent<app::ScreenHelp>();
    help->onButtonHelpResume();
    help->OnClickClose();
    EXPECT_EQ(raised, (std::vector<FLOW>{FLOW::HELP_CLOSE, FLOW::HELP_CLOSE}));
}

// Two loading panels in a row: the first takes the message, the second,
// opened without a new one, shows the plain loading text.
TEST_F(InMatchPanels, LoadingMessageServesOneOpening) {
    app::ScreenLoading::Message = "Linking your account...";
    app::ScreenLoading* first = openLoading();
    EXPECT_EQ(first->promptText->text(), "Linking your account...");
    // Opening the panel must empty the static message, or the next panel would show it again.
    EXPECT_FALSE(app::ScreenLoading::Message.has_value());
    app::ScreenLoading* second = openLoading();
    EXPECT_EQ(second->promptText->text(), app::I18n::GetString(app::ScreenLoading::kDefaultKey));
}

// OnClickClose() is what the back key reaches. Loading must not be dismissed by the player, so the
// call raises nothing and the panel is still active a frame later.
TEST_F(InMatchPanels, LoadingIgnoresTheBackKey) {
    app::ScreenLoading* loading = openLoading();
    loading->OnClickClose();
    frame();
    EXPECT_TRUE(raised.empty());
    EXPECT_TRUE(loading->gameObject().activeInHierarchy());
}

// The developer's console way to the panels no button opens.
TEST_F(InMatchPanels, PanelCommandOpensThePanels) {
    using app::PanelCommand;
    EXPECT_EQ(PanelCommand::Run({"menu"}), "Opened menu");
    PanelCommand::Run({"help"});
    // The words after the panel's name are joined with single spaces into the message. No loading
    // panel exists in this world to take it, so it can still be read on the next line.
    PanelCommand::Run({"loading", "Checking", "your", "coupon"});
    EXPECT_EQ(app::ScreenLoading::Message.value_or(""), "Checking your coupon");
    PanelCommand::Run({"close"});
    PanelCommand::Run({"reconnecting"});
    // The commands raise flows and do not build panels themselves. "close" gives the loading
    // panel's close flow, and the order follows the commands.
    EXPECT_EQ(raised,
              (std::vector<FLOW>{FLOW::GAMEPLAY_MENU_OPEN, FLOW::HELP_OPEN, FLOW::LOADING_OPEN,
                                 FLOW::LOADING_CLOSE, FLOW::NETWORK_RECONNECTING_OPEN}));
    // Cleared so that the last check covers only the two bad commands.
    raised.clear();
    // rfind with position 0 gives 0 only when the reply starts with "Usage". An empty command and
    // an unknown panel name must both get that text and raise nothing.
    EXPECT_EQ(PanelCommand::Run({}).rfind("Usage", 0), 0u);
    EXPECT_EQ(PanelCommand::Run({"everything"}).rfind("Usage", 0), 0u);
    EXPECT_TRUE(raised.empty());
}

}  // namespace
