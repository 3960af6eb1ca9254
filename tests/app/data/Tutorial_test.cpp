/*
 * Checks that the static tutorial queries read the live player record, and answer false for both
 * questions while there is no database to ask.
 */
#include "app/data/Tutorial.h"

#include <gtest/gtest.h>

#include "app/data/DatabaseFixture.h"

namespace {

using app::Tutorial;
using app::TUTORIAL_STEP;

class TutorialTest : public test::DatabaseFixture {};

TEST_F(TutorialTest, AnswersFromThePlayersProgress) {
    EXPECT_FALSE(Tutorial::IsAt(TUTORIAL_STEP::SELECT_TRUCK));  // no player record yet
    EXPECT_FALSE(Tutorial::HasCompleted(TUTORIAL_STEP::SELECT_TRUCK));
    createDatabase();
    app::Save::PlayerData& player = *app::Database::PlayerData();
    EXPECT_TRUE(Tutorial::IsAt(TUTORIAL_STEP::SELECT_TRUCK));  // a new player's step
    player.setTutorialStep(TUTORIAL_STEP::TRUCK_UPGRADE);
    // The current step and the completed list are separate: steps can be listed as completed in
    // any order, and reaching TRUCK_UPGRADE does not count as completing it.
    player.TutorialsCompleted().push_back(TUTORIAL_STEP::SELECT_TRUCK);
    player.TutorialsCompleted().push_back(TUTORIAL_STEP::COIN_FLIP);
    EXPECT_TRUE(Tutorial::IsAt(TUTORIAL_STEP::TRUCK_UPGRADE));
    EXPECT_FALSE(Tutorial::IsAt(TUTORIAL_STEP::SELECT_TRUCK));
    EXPECT_TRUE(Tutorial::HasCompleted(TUTORIAL_STEP::COIN_FLIP));
    EXPECT_FALSE(Tutorial::HasCompleted(TUTORIAL_STEP::TRUCK_UPGRADE));
}

}  // namespace
