// The step script's actions that pay or read the player's things: the idle
// lesson takes only the seasoning it granted, a level-up the player cannot
// afford is not paid, and a player with no truck anywhere gets no truck
// lesson values.
#include "app/singleplayer/TutorialStepScript.h"

#include <gtest/gtest.h>

#include "CampaignFixture.h"
#include "app/data/RecipeData.h"
#include "app/data/TruckData.h"
#include "app/data/WorldData.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/TruckSaveData.h"
#include "app/singleplayer/ScreenTutorialPopup.h"

namespace {

using app::SeasoningTileType;
using app::TUTORIAL_STEP;

class TutorialStepScriptTest : public test::CampaignFixture {
protected:
    TutorialStepScriptTest() {
        app::WorldData kingdom0 = *app::Database::Instance()->kingdomManifest.Get(0);
        kingdom0.seasoningTypeAndCostList = {{SeasoningTileType::Ketchup, 2},
                                             {SeasoningTileType::Basil, 3}};
        app::Database::Instance()->kingdomManifest.Set(0, kingdom0);
        inventory().GetKingdomData(0).setUnlocked(true);
        player().setKingdomID(0);
        inventory().GetTruckData(1).setOwned(true);
        inventory().GetTruckData(1).AssignToKingdom(0);
    }
    app::ScreenTutorialPopup* openAt(TUTORIAL_STEP step) {
        player().setTutorialStep(step);
        return open<app::ScreenTutorialPopup>("TutorialPopup");
    }
};

// The lesson granted one run's first seasoning; a second seasoning of the
// kingdom's list is the player's own and stays.
TEST_F(TutorialStepScriptTest, TheIdleLessonTakesOnlyTheSeasoningItGranted) {
    player().ModifySeasoningCount(SeasoningTileType::Ketchup, 2);
    player().ModifySeasoningCount(SeasoningTileType::Basil, 1);
    auto* popup = openAt(TUTORIAL_STEP::IDLE_GAME_OVERVIEW_2);
    ASSERT_NE(popup, nullptr);
    popup->OnMoveToNextTutorialStep();
    EXPECT_EQ(player().GetSeasoningCount(SeasoningTileType::Ketchup), 0);
    EXPECT_EQ(player().GetSeasoningCount(SeasoningTileType::Basil), 1) << "not the player's own";
    EXPECT_EQ(actions, 1) << "the hub starts the run";
}

// A player short of the price keeps the coins and no purchase completes.
TEST_F(TutorialStepScriptTest, ALevelUpIsPaidOnlyWhenAffordable) {
    const std::optional<int> recipeId = app::TutorialStepScript::LessonRecipe();
    ASSERT_TRUE(recipeId);
    const int price = app::Database::Recipes().get(*recipeId)->UpgradeCost();
    ASSERT_GT(price, 0);
    struct Case {
        int coins;
        int left;
        int purchases;
    };
    for (const Case c : {Case{price - 1, price - 1, 0}, Case{price + 5, 5, 1}}) {
        actions = 0;
        player().setCoins(c.coins);
        app::TutorialStepScript::OnEndOfLastPage(TUTORIAL_STEP::RECIPE_UPGRADE_2,
                                                 *openAt(TUTORIAL_STEP::RECIPE_UPGRADE_2));
        EXPECT_EQ(player().Coins(), c.left) << c.coins;
        EXPECT_EQ(actions, c.purchases) << c.coins;
        pw::Screens::ScreenManager::CloseAllScreens();
        frame();
    }
}

// The rush of a run the player cannot afford leaves the run going.
TEST_F(TutorialStepScriptTest, TheRushIsPaidOnlyWhenAffordable) {
    inventory().GetKingdomData(0).setIdleGameEndDate("2999-01-01T00:00:00Z");
    ASSERT_GT(app::TutorialStepScript::IdleRushDiamonds(nullptr), 0);
    player().setDiamonds(0);
    auto* popup = openAt(TUTORIAL_STEP::IDLE_GAME_OVERVIEW_4);
    ASSERT_NE(popup, nullptr);
    app::TutorialStepScript::OnEndOfLastPage(TUTORIAL_STEP::IDLE_GAME_OVERVIEW_4, *popup);
    EXPECT_TRUE(inventory().GetKingdomData(0).IsIdling());
    EXPECT_EQ(actions, 0);
}

// No truck in the current kingdom nor in kingdom 0: no lesson truck, the
// truck lesson's close queues no reward and its popup stands nowhere.
TEST_F(TutorialStepScriptTest, NoTruckAnywhereMeansNoTruckLesson) {
    inventory().GetKingdomData(0).setAssignedTruckID(-1);
    EXPECT_FALSE(app::TutorialStepScript::LessonTruck());
    EXPECT_EQ(app::TutorialStepScript::Pages(TUTORIAL_STEP::TRUCK_UPGRADE_3).corner,
              app::TutorialCorner::None);
    auto* popup = openAt(TUTORIAL_STEP::TRUCK_UPGRADE);
    ASSERT_NE(popup, nullptr);
    popup->OnMoveToNextTutorialStep();
    seconds(1);
    EXPECT_EQ(count(app::FLOW::PROGRESSION_REWARDS_OPEN), 0);
    EXPECT_EQ(player().TutorialStep(), TUTORIAL_STEP::TRUCK_UPGRADE_3);
}

}  // namespace
