// The first-run choice: the look goes into the player record as it is
// chosen, choices wait while the confirmation is open, and completion
// grants the truck, parks it in kingdom 0, ends the first run and saves.
#include "app/ui/firstrun/ScreenIntroTruckSelect.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/data/DateText.h"
#include "app/data/save/CollectionFixture.h"

namespace {

using app::FLOW;

class ScreenIntroTruckSelectTest : public test::CollectionFixture {
protected:
    ScreenIntroTruckSelectTest() {
        player().setIsFirstPlay(true);
        screen = world.createObject("Intro")->addComponent<app::ScreenIntroTruckSelect>();
        frame();
        flows.clear();
    }
    app::ScreenIntroTruckSelect* screen = nullptr;
};

TEST_F(ScreenIntroTruckSelectTest, StartsOnTheChefWithTruckOneChosen) {
    EXPECT_FALSE(screen->onTruckStep());
    EXPECT_EQ(screen->currentGender(), 1);
    EXPECT_EQ(screen->currentSkinColor(), 4);
    EXPECT_EQ(screen->currentTruckID(), 1);
    EXPECT_FALSE(player().FlagIsMale());
    EXPECT_EQ(player().AvatarSkinColorID(), 4);
}

TEST_F(ScreenIntroTruckSelectTest, TheLookIsKeptAsItIsChosenAndChoicesWaitWhileConfirming) {
    screen->OnGenderSelect(0);
    screen->OnSkinToneSelect(2);
    EXPECT_TRUE(player().FlagIsMale());
    EXPECT_EQ(player().AvatarSkinColorID(), 2);
    screen->OnNextClick();
    ASSERT_TRUE(screen->onTruckStep());
    screen->OnTruckSelect(2);
    screen->OnNextClick();
    ASSERT_TRUE(screen->flagConfirmOpen());
    screen->OnTruckSelect(0);
    screen->OnSkinToneSelect(3);
    screen->OnBackClick();
    EXPECT_EQ(screen->currentTruckID(), 2);
    EXPECT_EQ(player().AvatarSkinColorID(), 2);
    EXPECT_TRUE(screen->onTruckStep());
    screen->CancelAvatarCreation();
    screen->OnTruckSelect(0);
    EXPECT_EQ(screen->currentTruckID(), 0);
}

TEST_F(ScreenIntroTruckSelectTest, CompletionGrantsAndParksTheTruckThenLeavesForTheHub) {
    screen->OnNextClick();
    screen->OnTruckSelect(2);
    screen->completeBehindCover();
    const app::TruckSaveData& truck = inventory().GetTruckData(2);
    EXPECT_TRUE(truck.Owned());
    EXPECT_EQ(truck.AssignedKingdomID(), 0);
    EXPECT_EQ(inventory().GetKingdomData(0).AssignedTruckID(), 2);
    EXPECT_TRUE(inventory().GetKingdomData(0).Unlocked());
    EXPECT_TRUE(inventory().GetRecipeData(2).Owned());
    EXPECT_FALSE(player().IsFirstPlay());
    const auto due = app::DateText::parseGeneral(player().DailyRewardResetDate());
    ASSERT_TRUE(due.has_value());
    EXPECT_EQ(*due, now.addHours(24));
    EXPECT_EQ(flows.back(), FLOW::INTRO_TRUCK_SELECT_CLOSE);
}

}  // namespace
