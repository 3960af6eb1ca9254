// The level confirm from its shipped template: the zone, the level's
// objectives without its move limit, the stars earned (three at most), the
// input hold it gives back as it closes, and the start of the level.
#include "app/singleplayer/ScreenLevelConfirm.h"

#include <gtest/gtest.h>

#include "CampaignFixture.h"
#include "app/common/AppState.h"
#include "app/common/ConstantsApp.h"
#include "app/common/I18n.h"
#include "app/match/LevelManager.h"
#include "engine/ui/label.h"
#include "pw/input/InputManager.h"

namespace {

class ScreenLevelConfirmTest : public test::CampaignFixture {
protected:
    ScreenLevelConfirmTest() {
        levels = world->createObject("Levels")->addComponent<app::LevelManager>();
        auto level = std::make_shared<app::Grid::LevelData>();
        level->LevelCreatorSetAllData(1, 0, 100, 1, {}, 8, 8, {}, {}, 0, 0, 0, 0, {},
                                      {{app::SinglePlayerObjectiveType::GetLikes, 300},
                                       {app::SinglePlayerObjectiveType::MoveLimit, 20},
                                       {app::SinglePlayerObjectiveType::MatchMeat, 12}});
        levels->setLunchBreakLevels(0, {level, level});
        save = &city(0, 2, {1, 2});
        player().setLunchBreakCityID(0);
        app::ConstantsApp::singlePlayerZoneId = 2;
    }
    ~ScreenLevelConfirmTest() override { app::AppState::isSinglePlayerFlow = false; }

    app::LevelManager* levels = nullptr;
    app::SinglePlayerCitySaveData* save = nullptr;
};

TEST_F(ScreenLevelConfirmTest, ShowsTheZoneTheObjectivesAndTheStars) {
    save->ZoneNodes()[1].NumStars = 2;
    auto* confirm = open<app::ScreenLevelConfirm>("SinglePlayerLevelConfirm");
    ASSERT_NE(confirm, nullptr);
    ASSERT_NE(confirm->zoneText, nullptr);
    EXPECT_EQ(confirm->zoneText->text(), app::I18n::GetStringFormat("lvlconfirm_zone", {"2"}));
    EXPECT_EQ(confirm->ObjectivesShown(), 2) << "the move limit is not an objective row";
    EXPECT_EQ(confirm->StarsShown(), 2);
    EXPECT_NE(levels->CurrentLevelData(), nullptr) << "the level is loaded for the intro";
}

// A saved count above three lit stars the popup does not have.
TEST_F(ScreenLevelConfirmTest, NeverMoreThanThreeStars) {
    save->ZoneNodes()[1].NumStars = 7;
    auto* confirm = open<app::ScreenLevelConfirm>("SinglePlayerLevelConfirm");
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->StarsShown(), 3);
    EXPECT_EQ(app::ScreenLevelConfirm::ShownStars(-1), 0);
}

// Input came back only when the popup was destroyed, and then whatever
// another holder wanted.
TEST_F(ScreenLevelConfirmTest, InputIsHeldWhileOpenAndGivenBackAsItCloses) {
    pw::InputHold other;
    auto* confirm = open<app::ScreenLevelConfirm>("SinglePlayerLevelConfirm");
    ASSERT_NE(confirm, nullptr);
    EXPECT_FALSE(pw::InputManager::enabled);
    other.take();
    confirm->Close();
    EXPECT_FALSE(pw::InputManager::enabled) << "another holder still wants input off";
    other.release();
    EXPECT_TRUE(pw::InputManager::enabled);
    seconds(1);
    EXPECT_TRUE(pw::InputManager::enabled);
}

TEST_F(ScreenLevelConfirmTest, PlayStartsTheLevelOnce) {
    auto* confirm = open<app::ScreenLevelConfirm>("SinglePlayerLevelConfirm");
    ASSERT_NE(confirm, nullptr);
    confirm->BeginSoloLevel();
    confirm->BeginSoloLevel();
    EXPECT_TRUE(app::AppState::isSinglePlayerFlow);
    EXPECT_EQ(count(app::FLOW::SINGLE_PLAYER_PLAY_FROM_MENU), 1);
}

}  // namespace
