// The first-run choice: the look goes into the player record as it is
// chosen, choices wait while the confirmation is open, and completion
// grants the truck, parks it in kingdom 0, ends the first run and saves.
#include "app/ui/firstrun/ScreenIntroTruckSelect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/data/DateText.h"
#include "app/data/save/CollectionFixture.h"

namespace {

using app::FLOW;

class ScreenIntroTruckSelectTest : public test::CollectionFixture {
protected:
    // The record is marked as a first play before the screen exists, since the screen starts
    // within frame(). Flows raised while it opens are dropped at the end, so flows.back() and the
    // searches in the tests see what the test itself caused.
    ScreenIntroTruckSelectTest() {
        player().setIsFirstPlay(true);
        screen = world.createObject("Intro")->addComponent<app::ScreenIntroTruckSelect>();
        frame();
        flows.clear();
    }
    app::ScreenIntroTruckSelect* screen = nullptr;
};

// The untouched screen already agrees with the record: gender 1 is stored as FlagIsMale false, and
// skin tone 4 is written without a tap.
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
    // OnNextClick depends on the step: here it leaves the look for the truck step, and the second
    // call opens the confirmation.
    screen->OnNextClick();
    ASSERT_TRUE(screen->onTruckStep());
    screen->OnTruckSelect(2);
    screen->OnNextClick();
    ASSERT_TRUE(screen->flagConfirmOpen());
    // Three refused inputs in a row: truck 0, skin tone 3 and Back. The values from before the
    // confirmation, truck 2 and skin tone 2, must survive, and Back must not leave the truck step.
    screen->OnTruckSelect(0);
    screen->OnSkinToneSelect(3);
    screen->OnBackClick();
    EXPECT_EQ(screen->currentTruckID(), 2);
    EXPECT_EQ(player().AvatarSkinColorID(), 2);
    EXPECT_TRUE(screen->onTruckStep());
    // Cancelling closes the confirmation and stays on the truck step, so the same tap on truck 0
    // that was refused above now takes effect.
    screen->CancelAvatarCreation();
    screen->OnTruckSelect(0);
    EXPECT_EQ(screen->currentTruckID(), 0);
}

TEST_F(ScreenIntroTruckSelectTest, CompletionGrantsAndParksTheTruckThenLeavesForTheHub) {
    screen->OnNextClick();
    screen->OnTruckSelect(2);
    // Called directly, without going through the confirmation, so the grant is checked on its own.
    screen->completeBehindCover();
    const app::TruckSaveData& truck = inventory().GetTruckData(2);
    EXPECT_TRUE(truck.Owned());
    EXPECT_EQ(truck.AssignedKingdomID(), 0);
    EXPECT_EQ(inventory().GetKingdomData(0).AssignedTruckID(), 2);
    EXPECT_TRUE(inventory().GetKingdomData(0).Unlocked());
    EXPECT_TRUE(inventory().GetRecipeData(2).Owned());
    EXPECT_FALSE(player().IsFirstPlay());
    // The reset date is kept as text, so it is parsed back before it is compared with the
    // fixture's clock plus 24 hours.
    const auto due = app::DateText::parseGeneral(player().DailyRewardResetDate());
    ASSERT_TRUE(due.has_value());
    EXPECT_EQ(*due, now.addHours(24));
    EXPECT_EQ(flows.back(), FLOW::INTRO_TRUCK_SELECT_CLOSE);
}

// A change of body type dresses the chef in that type's base clothes; the
// random looks draw from the catalogue and land in the record.
TEST_F(ScreenIntroTruckSelectTest, BodyTypeAndRandomLooksGoThroughTheAvatar) {
    ASSERT_NE(screen->avatar(), nullptr);
    screen->OnGenderSelect(0);
    EXPECT_EQ(player().AvatarShirtStyleID(), 1);
    EXPECT_EQ(player().AvatarBrowStyleID(), 1);
    screen->OnGenderSelect(1);
    EXPECT_EQ(player().AvatarShirtStyleID(), 15);
    EXPECT_EQ(player().AvatarPantStyleID(), 8);
    EXPECT_EQ(player().AvatarBrowStyleID(), 2);
    // The looks are random, so forty rounds are drawn to give a value outside the bounds a chance
    // to show. Body type 1 is still on, and its shirts start at 15; drawing the other type's base
    // shirt, 1, would fail the lower bound.
    for (int i = 0; i < 40; ++i) {
        screen->OnRandomizeAppearance();
        screen->OnRandomizeClothing();
        EXPECT_GE(player().AvatarShirtStyleID(), 15);
        EXPECT_LE(player().AvatarHairColorID(), 17);
        EXPECT_LE(player().AvatarShirtColorID(), 23);
        EXPECT_LE(player().AvatarShoeStyleID(), 45);
        EXPECT_EQ(player().AvatarSecondaryHairStyleID(), 0);
    }
    EXPECT_EQ(player().AvatarSkinColorID(), 4) << "never the skin tone";
}

TEST_F(ScreenIntroTruckSelectTest, OpeningAtTheTruckStepRaisesTheTutorialPopup) {
    // The step is read as the screen starts, so it is set before each screen is made. COIN_FLIP is
    // the counter-case and has to come first, because flows is not cleared between the two
    // screens.
    player().setTutorialStep(app::TUTORIAL_STEP::COIN_FLIP);
    world.createObject("Later")->addComponent<app::ScreenIntroTruckSelect>();
    frame();
    EXPECT_EQ(std::find(flows.begin(), flows.end(), FLOW::TUTORIAL_POPUP_OPEN), flows.end());
    player().setTutorialStep(app::TUTORIAL_STEP::SELECT_TRUCK);
    world.createObject("Intro2")->addComponent<app::ScreenIntroTruckSelect>();
    frame();
    EXPECT_NE(std::find(flows.begin(), flows.end(), FLOW::TUTORIAL_POPUP_OPEN), flows.end());
}

}  // namespace
