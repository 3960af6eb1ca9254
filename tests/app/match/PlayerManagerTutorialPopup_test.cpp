// The first match of kingdom 0 opens with the coin-flip lesson, whose popup
// (through the tutorial board) starts the first turn; a later match of the
// kingdom starts at once.
#include <gtest/gtest.h>

#include "MatchFixture.h"

namespace match_test {
namespace {

using app::FLOW;
using app::TUTORIAL_STEP;

class PlayerManagerTutorialPopupTest : public MatchFixture {};

TEST_F(PlayerManagerTutorialPopupTest, TheCoinFlipLessonHoldsTheFirstTurn) {
    setLevel(0, 0, 800, {});
    app::Database::PlayerData()->setTutorialsCompleted({});
    makeMatch(false, 3, true);
    start();
    EXPECT_EQ(count(FLOW::TUTORIAL_POPUP_OPEN), 1);
    EXPECT_EQ(app::Database::PlayerData()->TutorialStep(), TUTORIAL_STEP::COIN_FLIP);
    EXPECT_EQ(manager->TurnCount(), 0) << "the popup's close starts it";
}

TEST_F(PlayerManagerTutorialPopupTest, AfterTheLessonTheFirstTurnStartsAtOnce) {
    setLevel(0, 0, 800, {});
    app::Database::PlayerData()->setTutorialsCompleted({TUTORIAL_STEP::COIN_FLIP});
    makeMatch(false, 3, true);
    start();
    EXPECT_EQ(count(FLOW::TUTORIAL_POPUP_OPEN), 0);
    EXPECT_GT(manager->TurnCount(), 0);
}

}  // namespace
}  // namespace match_test
