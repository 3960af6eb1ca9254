// The quit confirmation: confirming forfeits (the end-game screen opens,
// once); cancelling closes this prompt and then the in-match menu.
#include "app/ui/ScreenQuitConfirm.h"

#include <gtest/gtest.h>

#include "app/ConstantsEvent.h"
#include "app/Main.h"
#include "engine/world.h"

namespace {

class ScreenQuitConfirmTest : public ::testing::Test {
protected:
    ScreenQuitConfirmTest() {
        flows = app::ConstantsEvent::eventFlow.add(
            [this](app::FLOW f, app::GameStateEnum) { raised.push_back(f); });
        screen = world.createObject("QuitConfirm")->addComponent<app::ScreenQuitConfirm>();
    }
    ~ScreenQuitConfirmTest() override { app::ConstantsEvent::eventFlow.remove(flows); }
    eng::World world;
    app::ScreenQuitConfirm* screen = nullptr;
    std::vector<app::FLOW> raised;
    eng::HandlerId flows = 0;
};

TEST_F(ScreenQuitConfirmTest, ConfirmingForfeitsOnceInEitherMode) {
    for (bool singlePlayer : {false, true}) {
        raised.clear();
        app::Main::isSinglePlayerFlow = singlePlayer;
        auto* prompt = world.createObject("Quit")->addComponent<app::ScreenQuitConfirm>();
        prompt->onButtonConfirm();
        prompt->onButtonConfirm();
        EXPECT_EQ(raised, std::vector<app::FLOW>{app::FLOW::END_GAME_OPEN}) << singlePlayer;
    }
    app::Main::isSinglePlayerFlow = false;
}

TEST_F(ScreenQuitConfirmTest, CancelClosesThePromptThenTheMenu) {
    screen->onButtonCancel();
    screen->onButtonConfirm();
    EXPECT_EQ(raised, (std::vector<app::FLOW>{app::FLOW::QUIT_CONFIRM_CLOSE,
                                              app::FLOW::GAMEPLAY_MENU_CLOSE}));
}

}  // namespace
