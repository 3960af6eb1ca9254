// The menu button and the likes meter of the match HUD: the button asks to
// quit only while a match runs and no campaign tutorial shows; on a
// notched screen both move down clear of the notch, and otherwise stay.
#include "app/battle/MenuButton.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/battle/LikeMeter.h"
#include "app/battle/TurnTimer.h"
#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/shell/Main.h"
#include "app/singleplayer/SinglePlayerTutorialScreen.h"
#include "app/ui/ingame/MatchHud.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "support/temp_dir.h"

namespace {

using app::FLOW;

// Keeps each flow raised during a test in order, so a test can compare the whole list and notice
// requests too many as well as missing ones.
class MenuButtonTest : public ::testing::Test {
protected:
    MenuButtonTest() {
        flows = app::ConstantsEvent::eventFlow.subscribe(
            [this](FLOW f, app::GameStateEnum) { raised.push_back(f); });
    }
    // The flow event is static and its handler holds this fixture, so the handler goes first. The
    // two flags are static as well and would otherwise change the tests that follow.
    ~MenuButtonTest() override {
        flows.reset();
        app::Main::isSinglePlayerFlow = false;
        app::ConstantsApp::deviceHasScreenNotch = false;
    }
    // The engine's button is added before the menu button, so it is already on the object when the
    // menu button arrives.
    app::MenuButton* makeButton() {
        eng::GameObject* object = world.createUIObject("MenuButton");
        object->addComponent<eng::Button>();
        return object->addComponent<app::MenuButton>();
    }

    eng::World world;
    std::vector<FLOW> raised;
    eng::Subscription flows;
};

TEST_F(MenuButtonTest, AsksToQuitOnlyWhileTheMatchRuns) {
    app::MenuButton* button = makeButton();
    button->OnClick();
    EXPECT_TRUE(raised.empty()) << "usable before the match started";
    app::Main::OnStartGame.raise();
    button->OnClick();
    app::Main::OnEndGame.raise();
    button->OnClick();
    // Three clicks, one request: the list would be longer if the click after the end had also got
    // through.
    EXPECT_EQ(raised, std::vector<FLOW>{FLOW::QUIT_CONFIRM_OPEN});
}

TEST_F(MenuButtonTest, ACampaignTutorialMakesItUnusableUntilItEnds) {
    // Set before the button is made, so the button already finds itself in the campaign when it is
    // created.
    app::Main::isSinglePlayerFlow = true;
    app::MenuButton* button = makeButton();
    app::Main::OnStartGame.raise();
    app::SinglePlayerTutorialScreen::TutorialBegin.raise();
    EXPECT_FALSE(button->usable());
    app::SinglePlayerTutorialScreen::TutorialFinish.raise();
    EXPECT_TRUE(button->usable());
}

TEST_F(MenuButtonTest, TwoPlayerButtonIgnoresTheCampaignTutorial) {
    app::MenuButton* button = makeButton();
    // Without a started match the button would be unusable anyway, and the check below could not
    // tell that from a reaction to the tutorial.
    app::Main::OnStartGame.raise();
    app::SinglePlayerTutorialScreen::TutorialBegin.raise();
    EXPECT_TRUE(button->usable());
}

TEST_F(MenuButtonTest, NoHandlerOutlivesTheButton) {
    app::Main::isSinglePlayerFlow = true;
    app::MenuButton* button = makeButton();
    // The events are static and outlive the button. After the frame that completes its removal
    // they are raised once more; a handler still hooked up would run on a destroyed object.
    // Getting to the end is the result.
    world.destroy(&button->gameObject());
    world.step(1.0 / 60);
    app::Main::OnStartGame.raise();
    app::SinglePlayerTutorialScreen::TutorialBegin.raise();
    app::SinglePlayerTutorialScreen::TutorialFinish.raise();
    SUCCEED();
}

// The HUD's top pieces on a screen of 1920 whose safe area ends 80 below
// the top: they move down by 76; without a notch they stay.
TEST_F(MenuButtonTest, TopPiecesOfTheHudKeepClearOfANotch) {
    test::TempDir dir;
    eng::Application application{dir.path(), dir.path(), "en_US.UTF-8"};
    application.setSafeArea({0, 0, 1080, 1840});
    // The application carries the safe area, so it is made available to the world before the HUD
    // is built.
    world.setService(&application);
    for (bool notched : {false, true}) {
        app::ConstantsApp::deviceHasScreenNotch = notched;
        app::LikeMeter* meter = world.createObject("LikeMeter")->addComponent<app::LikeMeter>();
        app::TurnTimer* timer = world.createObject("TurnTimer")->addComponent<app::TurnTimer>();
        eng::GameObject* canvas = world.createUIObject("MatchCanvas");
        app::MatchHudParts hud = app::BuildMatchHud(world, canvas, meter, timer);
        // Both heights are read before the first frame, while the pieces still stand where the
        // builder put them; the shift for the notch comes with the step.
        const float meterAt = hud.likeMeter->rectTransform()->anchoredPosition().y;
        const float buttonAt = hud.menuButton->rectTransform()->anchoredPosition().y;
        world.step(1.0 / 60);
        // Height grows upwards, so moving down clear of the notch means subtracting the drop.
        const float drop = notched ? 76.0f : 0.0f;
        EXPECT_FLOAT_EQ(hud.likeMeter->rectTransform()->anchoredPosition().y, meterAt - drop);
        EXPECT_FLOAT_EQ(hud.menuButton->rectTransform()->anchoredPosition().y, buttonAt - drop);
        // Each round removes its canvas, meter and timer and gives the removal a frame, so the
        // notched round does not share the world with the HUD of the first.
        world.destroy(canvas);
        world.destroy(&meter->gameObject());
        world.destroy(&timer->gameObject());
        world.step(1.0 / 60);
    }
}

}  // namespace
