// The tutorial popup from its shipped template: pages one tap at a time,
// the close that records the step and moves it on, a step with no pages,
// the input it holds, and a callout's dead click wall.
#include "app/singleplayer/ScreenTutorialPopup.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "CampaignFixture.h"
#include "app/common/I18n.h"
#include "app/data/Database.h"
#include "app/data/Tutorial.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/TruckSaveData.h"
#include "app/ui/collection/CollectionLayout.h"
#include "app/ui/collection/CollectionScreens.h"
#include "app/ui/collection/InventoryButton.h"
#include "app/ui/collection/ScreenUpgradeBase.h"
#include "app/ui/collection/ScreenUpgradeComparison.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/pointer_handler.h"
#include "pw/input/InputManager.h"
#include "pw/screens/ScreenManager.h"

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

// The hub opens the truck lesson and then the collection: the popup stays
// above it (its wall takes the tap) until its last page is done.
TEST_F(ScreenTutorialPopupTest, TheLessonStaysAboveTheCollectionOpenedAfterIt) {
    app::registerCollectionScreens();
    auto* popup = openAt(TUTORIAL_STEP::TRUCK_UPGRADE);
    ASSERT_NE(popup, nullptr);
    auto* collection = open<app::ScreenUpgradeBase>("UpgradeScreen");
    ASSERT_NE(collection, nullptr);
    frame();
    ASSERT_EQ(popup->transform().parent(), collection->transform().parent());
    EXPECT_GT(popup->transform().siblingIndex(), collection->transform().siblingIndex());
    pw::Screens::ScreenManager::CloseAllScreens();
    seconds(1);
}

// The recipe lesson's callout stands on the comparison screen's upgrade
// button, wherever the template put it.
TEST_F(ScreenTutorialPopupTest, TheRecipeLessonsCalloutSitsOnTheComparisonsUpgrade) {
    app::registerCollectionScreens();
    auto* popup = openAt(TUTORIAL_STEP::RECIPE_UPGRADE_2);
    ASSERT_NE(popup, nullptr);
    auto* comparison = open<app::ScreenUpgradeComparison>("UpgradeComparison");
    ASSERT_TRUE(comparison && comparison->buyButton);
    seconds(1);
    const eng::GameObject* callout = popup->Callout(TUTORIAL_STEP::RECIPE_UPGRADE_2);
    ASSERT_TRUE(callout && callout->activeInHierarchy());
    const eng::Vec3 at = callout->transform().position();
    const eng::Vec3 button = comparison->buyButton->transform().position();
    EXPECT_NEAR(at.x, button.x, 0.01f);
    EXPECT_NEAR(at.y, button.y, 0.01f);
    pw::Screens::ScreenManager::CloseAllScreens();
    seconds(1);
}

// The truck lesson's callout sits on its truck's card in the collection
// (on its upgrade button when it shows one), the card's page brought into
// view: an owned truck on the first page, and a locked one listed last.
TEST_F(ScreenTutorialPopupTest, TheTruckLessonsCalloutSitsOnTheLessonTrucksCard) {
    using app::InventoryItemType;
    using app::ScreenUpgradeBase;
    app::registerCollectionScreens();
    ScreenUpgradeBase::SelectedType = InventoryItemType::Truck;
    inventory().GetKingdomData(0).setUnlocked(true);
    player().setKingdomID(0);
    int lastTruck = 0;
    for (const auto& [id, record] : app::Database::Trucks())
        if (id > lastTruck && id <= app::collection_layout::kLastListedTruck) lastTruck = id;
    ASSERT_GT(lastTruck, 2);
    struct Case {
        int truck;
        bool owned;
        bool pastFirstPage;
    };
    for (const Case c : {Case{2, true, false}, Case{lastTruck, false, true}}) {
        app::TruckSaveData& save = inventory().GetTruckData(c.truck);
        save.setUnlocked(c.owned);
        save.setOwned(c.owned);
        save.AssignToKingdom(0);
        ASSERT_EQ(app::TutorialStepScript::LessonTruck(), c.truck);
        auto* popup = openAt(TUTORIAL_STEP::TRUCK_UPGRADE_3);
        ASSERT_NE(popup, nullptr);
        auto* collection = open<ScreenUpgradeBase>("UpgradeScreen");
        ASSERT_NE(collection, nullptr);
        seconds(1);  // the tray has slid in
        const app::InventoryButton* card = collection->cell(InventoryItemType::Truck, c.truck);
        ASSERT_TRUE(card && card->upgradeButton) << c.truck;
        const int page = collection->tab(ScreenUpgradeBase::TAB_TYPE::Truck).cellPages.at(c.truck);
        EXPECT_EQ(page > 0, c.pastFirstPage) << c.truck;
        EXPECT_EQ(collection->currentPageNum(), page) << c.truck;
        const eng::GameObject* callout = popup->Callout(TUTORIAL_STEP::TRUCK_UPGRADE_3);
        ASSERT_TRUE(callout && callout->activeInHierarchy()) << c.truck;
        const bool onButton = card->upgradeButton->gameObject().activeInHierarchy();
        EXPECT_EQ(onButton, c.owned) << c.truck;
        const eng::Vec3 at = callout->transform().position();
        const eng::Vec3 target =
            onButton ? card->upgradeButton->transform().position() : card->transform().position();
        EXPECT_NEAR(at.x, target.x, 0.01f) << c.truck;
        EXPECT_NEAR(at.y, target.y, 0.01f) << c.truck;
        pw::Screens::ScreenManager::CloseAllScreens();
        seconds(1);
    }
    ScreenUpgradeBase::SelectedType = InventoryItemType::Truck;
}

}  // namespace
