// The tutorial popup from its shipped template: pages one tap at a time,
// the close that records the step and moves it on, a step with no pages,
// the input it holds, and a callout's dead click wall.
#include "app/singleplayer/ScreenTutorialPopup.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "CampaignFixture.h"
#include "app/common/I18n.h"
#include "app/data/Tutorial.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/pointer_handler.h"
#include "pw/input/InputManager.h"

namespace {

using app::FLOW;
using app::TUTORIAL_STEP;

class ScreenTutorialPopupTest : public test::CampaignFixture {
protected:
    app::ScreenTutorialPopup* openAt(TUTORIAL_STEP step) {
        player().setTutorialStep(step);
        return open<app::ScreenTutorialPopup>("TutorialPopup");
    }
    void tap(app::ScreenTutorialPopup* popup) {
        ASSERT_NE(popup->clickWallBtn, nullptr);
        popup->clickWallBtn->onPointerClick(eng::PointerEvent{});
    }
    bool completed(TUTORIAL_STEP step) const { return app::Tutorial::HasCompleted(step); }
};

TEST_F(ScreenTutorialPopupTest, ShowsThePagesOneTapAtATimeThenClosesAndMovesOn) {
    auto* popup = openAt(TUTORIAL_STEP::FTUE_REWARD_CHECKPOINT_1);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->Pages().size(), 2u);
    EXPECT_EQ(popup->tutorialText->text(), app::I18n::GetString("tut_FTUE_REWARD_CHECKPOINT_1_s1"));
    EXPECT_EQ(popup->CharacterAnimation(), "tq_tutorial_topright_1");
    seconds(0.5);
    tap(popup);
    EXPECT_EQ(popup->tutorialText->text(), app::I18n::GetString("tut_FTUE_REWARD_CHECKPOINT_1_s2"));
    EXPECT_FALSE(raised(FLOW::TUTORIAL_POPUP_CLOSE));
    tap(popup);
    tap(popup);  // after the last page: nothing more
    seconds(1);
    EXPECT_EQ(count(FLOW::TUTORIAL_POPUP_CLOSE), 1);
    EXPECT_TRUE(completed(TUTORIAL_STEP::FTUE_REWARD_CHECKPOINT_1));
    EXPECT_EQ(player().TutorialStep(), TUTORIAL_STEP::IDLE_GAME_OVERVIEW);
}

// The first-run choice's lesson skips finding a match.
TEST_F(ScreenTutorialPopupTest, TheTruckChoiceLessonLeadsToTheCoinFlip) {
    auto* popup = openAt(TUTORIAL_STEP::SELECT_TRUCK);
    ASSERT_NE(popup, nullptr);
    tap(popup);
    seconds(1);
    EXPECT_EQ(player().TutorialStep(), TUTORIAL_STEP::COIN_FLIP);
    EXPECT_EQ(player().TutorialsCompleted(),
              std::vector<TUTORIAL_STEP>{TUTORIAL_STEP::SELECT_TRUCK});
}

// Reopened at start-up, a step already completed is not listed twice.
TEST_F(ScreenTutorialPopupTest, ClosingACompletedStepAddsNoDuplicate) {
    player().TutorialsCompleted().push_back(TUTORIAL_STEP::IDLE_GAME_OVERVIEW_3);
    auto* popup = openAt(TUTORIAL_STEP::IDLE_GAME_OVERVIEW_3);
    ASSERT_NE(popup, nullptr);
    for (int i = 0; i < 3; ++i)
        tap(popup);
    seconds(1);
    const auto& done = player().TutorialsCompleted();
    EXPECT_EQ(std::count(done.begin(), done.end(), TUTORIAL_STEP::IDLE_GAME_OVERVIEW_3), 1);
    EXPECT_EQ(player().TutorialStep(), TUTORIAL_STEP::IDLE_GAME_OVERVIEW_4);
}

// Queued behind another popup, the step moved on to one that has no popup:
// this one closes at once and changes nothing.
TEST_F(ScreenTutorialPopupTest, AStepWithNoPagesClosesAtOnce) {
    for (TUTORIAL_STEP step : {TUTORIAL_STEP::TRUCK_UPGRADE_5, TUTORIAL_STEP::TRUCK_EQUIP,
                               static_cast<TUTORIAL_STEP>(31)}) {
        flows.clear();
        auto* popup = openAt(step);
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->Pages().empty());
        EXPECT_EQ(count(FLOW::TUTORIAL_POPUP_CLOSE), 1);
        seconds(0.5);
        EXPECT_EQ(player().TutorialStep(), step);
        EXPECT_TRUE(player().TutorialsCompleted().empty());
        pw::Screens::ScreenManager::CloseAllScreens();
        frame();
    }
}

// Input is off while the popup lives, and comes back only when every
// other holder has let go too.
TEST_F(ScreenTutorialPopupTest, InputIsHeldByCount) {
    pw::InputHold other;
    auto* popup = openAt(TUTORIAL_STEP::COIN_FLIP);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(pw::InputManager::enabled);
    other.take();
    tap(popup);
    seconds(1);
    pw::Screens::ScreenManager::CloseAllScreens();
    frame();
    EXPECT_FALSE(pw::InputManager::enabled) << "another holder still wants input off";
    other.release();
    EXPECT_TRUE(pw::InputManager::enabled);
}

// The swipe lesson lets the board hear the scripted swipe while it shows;
// the wall takes no tap there.
TEST_F(ScreenTutorialPopupTest, TheSwipeLessonGivesInputBackAndKillsTheWall) {
    auto* popup = openAt(TUTORIAL_STEP::GAMEPLAY_BASICS);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(pw::InputManager::enabled);
    EXPECT_FALSE(popup->clickWallBtn->isInteractable());
    popup->OnMoveToNextTutorialStep();  // the board's scripted swipe played
    seconds(1);
    EXPECT_EQ(player().TutorialStep(), TUTORIAL_STEP::GAMEPLAY_TURN_TIMER);
}

// A one-page step with a callout shows it, the pointer and a dead wall at
// once; the callout's button moves the popup on.
TEST_F(ScreenTutorialPopupTest, AOnePageStepShowsItsCalloutAtOnce) {
    auto* popup = openAt(TUTORIAL_STEP::IDLE_GAME_OVERVIEW_4);
    ASSERT_NE(popup, nullptr);
    eng::GameObject* callout = popup->Callout(TUTORIAL_STEP::IDLE_GAME_OVERVIEW_4);
    ASSERT_NE(callout, nullptr);
    EXPECT_TRUE(callout->activeSelf());
    EXPECT_TRUE(popup->pointer->activeSelf());
    EXPECT_FALSE(popup->clickWallBtn->isInteractable());
    EXPECT_EQ(popup->Callout(TUTORIAL_STEP::FTUE_REWARD_CHECKPOINT_1), nullptr);
}

}  // namespace
