// The vote results: the scores of the player's question from the web
// service, the winner, loser or tie badges in reward mode, the prize
// through the reward reveal, and the new question after it.
#include "app/ui/vote/ScreenRudevezozResults.h"

#include <gtest/gtest.h>

#include "app/ui/ScreenProgressionRewards.h"
#include "app/ui/vote/VoteFixture.h"
#include "engine/game_object.h"
#include "engine/ui/label.h"
#include "pw/screens/ScreenManager.h"

namespace {

using app::FLOW;
using app::ScreenRudevezozResults;

class VoteResultsTest : public test::VoteFixture {};

TEST_F(VoteResultsTest, RewardModeMarksTheWinnerAndTheCollectPaysThroughTheReveal) {
    answered(3, 2);
    http->respond(200, "10;30");
    ScreenRudevezozResults::InitScreen(true);
    auto* s = openResults();
    ASSERT_TRUE(s && s->scoresRead());
    EXPECT_EQ(http->lastForm(), "teamid=3");
    EXPECT_EQ(s->questionText->text(), "Soup or salad?");
    EXPECT_EQ(s->scoreOneText->text(), "10");
    EXPECT_EQ(s->scoreTwoText->text(), "30");
    EXPECT_TRUE(shown(s->teamTwoWinner) && shown(s->teamOneLoser));
    EXPECT_FALSE(shown(s->teamOneWinner) || shown(s->teamTwoLoser));
    EXPECT_TRUE(shown(s->teamTwoChosen) && shown(s->titleEventOver));
    EXPECT_TRUE(shown(s->buttonCollect));
    EXPECT_FALSE(shown(s->buttonClose));

    s->OnClickCollect();
    s->OnClickCollect();  // once
    ASSERT_EQ(app::ScreenProgressionRewards::rewardType.size(), 1u);
    EXPECT_EQ(app::ScreenProgressionRewards::rewardType[0], app::REWARD_TYPE::DIAMOND);
    EXPECT_EQ(app::ScreenProgressionRewards::rewardValues[0], std::vector<int>{25});
    EXPECT_TRUE(raised(FLOW::PROGRESSION_REWARDS_OPEN));
    EXPECT_EQ(player().LastRudevezozIdAnswered(), 0);
    EXPECT_EQ(player().RudevezozSelection(), 0);
    EXPECT_TRUE(shown(s->buttonClose) && !shown(s->buttonCollect));
    s->OnClickClose();
    pw::Screens::ScreenManager::CloseScreen("RudevezozResults");
    EXPECT_TRUE(raised(FLOW::RUDEVEZOZ_QUESTION_OPEN));
}

// A tie used to count for answer one (41 to 40 shown for 40 to 40), so the
// players of answer two lost a draw. It shows as a tie, and nobody's answer
// lost: either side may collect.
TEST_F(VoteResultsTest, ATieIsShownAsATieAndNeitherSideLoses) {
    for (int selection : {1, 2}) {
        app::ScreenProgressionRewards::resetForTests();
        answered(3, selection);
        http->respond(200, "40;40");
        ScreenRudevezozResults::InitScreen(true);
        auto* s = openResults();
        ASSERT_TRUE(s && s->scoresRead());
        EXPECT_EQ(s->scoreOneText->text(), "40") << selection;
        EXPECT_EQ(s->scoreTwoText->text(), "40") << selection;
        EXPECT_TRUE(shown(s->teamOneTie) && shown(s->teamTwoTie)) << selection;
        EXPECT_FALSE(shown(s->teamOneWinner) || shown(s->teamTwoWinner) || shown(s->teamOneLoser) ||
                     shown(s->teamTwoLoser))
            << selection;
        EXPECT_TRUE(shown(s->buttonCollect)) << selection;
        pw::Screens::ScreenManager::CloseAllScreens();
        frame();
    }
}

TEST_F(VoteResultsTest, ALosingAnswerOnlyCloses) {
    answered(3, 1);
    http->respond(200, "10;30");
    ScreenRudevezozResults::InitScreen(true);
    auto* s = openResults();
    ASSERT_TRUE(s);
    EXPECT_TRUE(shown(s->teamOneLoser) && shown(s->buttonClose));
    EXPECT_FALSE(shown(s->buttonCollect));
    s->OnClickCollect();
    EXPECT_TRUE(app::ScreenProgressionRewards::rewardType.empty());
}

// A failed read used to show Close and then clear the answer on the way
// out, so a winner never got the prize. The answer is kept: the result and
// its prize come back at the next hub start.
TEST_F(VoteResultsTest, AFailedScoreReadKeepsThePrizeClaimable) {
    answered(3, 2);
    http->respond(503, "busy");
    ScreenRudevezozResults::InitScreen(true);
    auto* s = openResults();
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->scoresRead());
    EXPECT_TRUE(shown(s->buttonClose));
    EXPECT_FALSE(shown(s->buttonCollect));
    s->OnClickCollect();
    EXPECT_TRUE(app::ScreenProgressionRewards::rewardType.empty());
    s->OnClickClose();
    pw::Screens::ScreenManager::CloseScreen("RudevezozResults");
    EXPECT_EQ(player().LastRudevezozIdAnswered(), 3);
    EXPECT_EQ(player().RudevezozSelection(), 2);
    EXPECT_FALSE(raised(FLOW::RUDEVEZOZ_QUESTION_OPEN));
}

// With no saved answer the screen used to ask for question 0, which the
// client sent as question 1: the active question's scores are read.
TEST_F(VoteResultsTest, NoSavedAnswerReadsTheActiveQuestionAndShowsNoBadges) {
    answered(0, 0);
    http->respond(200, "5;9");
    auto* s = openResults();
    ASSERT_TRUE(s && s->scoresRead());
    EXPECT_EQ(s->askedId(), 7);
    EXPECT_EQ(http->lastForm(), "teamid=7");
    EXPECT_EQ(s->questionText->text(), "Cheese or pickles?");
    EXPECT_TRUE(shown(s->titleInProgress) && shown(s->buttonClose));
    for (eng::GameObject* badge :
         {s->teamOneWinner, s->teamTwoWinner, s->teamOneLoser, s->teamTwoLoser, s->teamOneTie,
          s->teamTwoTie, s->buttonCollect, s->teamOneChosen, s->teamTwoChosen})
        EXPECT_FALSE(shown(badge));
    s->OnClickClose();
    pw::Screens::ScreenManager::CloseScreen("RudevezozResults");
    EXPECT_FALSE(raised(FLOW::RUDEVEZOZ_QUESTION_OPEN));
}

}  // namespace
