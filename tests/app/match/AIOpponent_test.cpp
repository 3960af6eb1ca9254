// The computer bound into a match: its hooks reach the real board, view and
// turn cycle.
#include "app/match/AIOpponent.h"

#include <gtest/gtest.h>

#include "../grid/view/BoardViewFixture.h"
#include "app/battle/BattleManager.h"
#include "app/match/Player.h"
#include "app/match/PlayerManager.h"
#include "pw/random/Random.h"

namespace {

using app::AIOpponent;

class AIOpponentTest : public ::testing::Test {
protected:
    // The computer gets its three moves and the turn before the board is built, so the match
    // already knows its players when the model is set up.
    AIOpponentTest() {
        pw::Random::resetForTests(3);
        computer->setMoveActionsAvailable(3);
        manager.setTurnOwner(computer);
        b.match->setPlayers(&manager);
        // The bottom row's dairy at (2,1) makes a line of five.
        b.build({"GVCGV", "VGMVG", "MVDCM", "DDMDD"});
    }

    // Declared before the board, so it is destroyed after it: the match holds a plain pointer to
    // this manager.
    app::PlayerManager manager;
    app::PlayerPtr computer = std::make_shared<app::Player>(false);
    test::BoardView b;
};

TEST_F(AIOpponentTest, TheSwapHookPlaysTheBestMoveOnTheLiveBoard) {
    const app::AITurnHooks hooks = AIOpponent::HooksFor(*computer, manager, *b.model, b.level);
    EXPECT_TRUE(hooks.boardReady());
    EXPECT_TRUE(hooks.isTurnOwner());
    EXPECT_FALSE(hooks.matchEnded());
    EXPECT_FALSE(hooks.useRecipeIfPossible()) << "no recipes equipped";
    ASSERT_TRUE(hooks.executeSwap(1.0f));
    // The swap itself spends a move, 3 to 2.
    EXPECT_EQ(hooks.movesLeft(), 2);
    EXPECT_FALSE(hooks.boardReady());
    // The swap only starts the actions; the score can be checked once they have played out and the
    // board is ready again.
    b.stepUntil([&] { return hooks.boardReady(); });
    EXPECT_GT(computer->Score().Total(), 0.0f);

    // Passing spends a move without a swap, 2 to 1.
    hooks.passMove();
    EXPECT_EQ(hooks.movesLeft(), 1);
    manager.setTurnOwner(std::make_shared<app::Player>(true));
    EXPECT_FALSE(hooks.isTurnOwner());
}

TEST_F(AIOpponentTest, NoTurnStartsOutsideAGameplayScene) {
    EXPECT_FALSE(AIOpponent::StartTurn(*computer));
    AIOpponent::Bind();
    computer->DoAITurn();  // bound, and still refused without a gameplay root
    // Neither refused start may cost a move, so the three are still there.
    EXPECT_EQ(computer->MoveActionsAvailable(), 3);
}

}  // namespace

namespace {

// The computer waits while the battle stage serves.
TEST(AIOpponentStage, ReadyForAnActionOnlyWhileNothingIsServed) {
    EXPECT_TRUE(app::AIOpponent::ReadyForAIAction(nullptr)) << "no stage";
    eng::World world;
    auto* stage = world.createObject("Battle")->addComponent<app::BattleManager>();
    struct Flag {
        bool app::BattleManager::*flag;
    };
    // Flags are raised one at a time and lowered again, so each is shown to block on its own.
    for (Flag f : {Flag{&app::BattleManager::FlagPlayerServing},
                   Flag{&app::BattleManager::FlagServingCustomers},
                   Flag{&app::BattleManager::FlagWaitingToServe}}) {
        EXPECT_TRUE(app::AIOpponent::ReadyForAIAction(stage));
        stage->*f.flag = true;
        EXPECT_FALSE(app::AIOpponent::ReadyForAIAction(stage));
        stage->*f.flag = false;
    }
}

}  // namespace
