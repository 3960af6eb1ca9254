/*
 * Checks how a BattleManager takes part in the turn flow once it is set in a MatchContext. A swap
 * on the board gets the turn owner's avatar ready to serve. At the end of a turn the PlayerManager
 * holds the transition back while FlagWaitingToServe is set; FinishServing lets it go and the pan
 * starts. The turn count and the owner change only when that pan has ended.
 */
#include "app/battle/BattleManager.h"

#include <gtest/gtest.h>

#include "app/match/MatchContext.h"

#include "../grid/BoardFixture.h"

namespace board_test {
namespace {

class BattleManagerSwapTest : public BoardFixture {};

TEST_F(BattleManagerSwapTest, ASwapGetsTheTurnOwnersAvatarReadyToServe) {
    setRows({"DMGV", "GVDM", "DMGV"});
    auto* battle = world.createObject("BattleManager")->addComponent<app::BattleManager>();
    context.battle.set(battle);
    board->PerformSwap({1, 1}, {2, 1});
    EXPECT_EQ(battle->prepServeCalls(), 1);
    EXPECT_TRUE(battle->lastPrepServeLocal());
}

}  // namespace
}  // namespace board_test

namespace {

TEST(BattleManagerHandOverTest, ThePanReportsBackAndServingHoldsTheHandOver) {
    eng::World world;
    app::MatchContext context(world);
    context.Attach();
    app::PlayerManager manager;
    manager.setMatch(&context);
    auto local = std::make_shared<app::Player>(true);
    auto other = std::make_shared<app::Player>(false);
    manager.InitializePlayers(local, other, 3);
    manager.setTurnOwner(local);
    auto* battle = world.createObject("BattleManager")->addComponent<app::BattleManager>();
    context.battle.set(battle);
    context.stage.set(battle);
    int transitions = 0;
    auto id = app::PlayerManager::PlayerTransition.subscribe([&](bool) { ++transitions; });
    // Set by hand in place of food on its way, so that InvokeNextTurn finds a serve still to come.
    battle->FlagWaitingToServe = true;
    manager.InvokeNextTurn();
    EXPECT_EQ(transitions, 0);
    EXPECT_TRUE(manager.WaitingForCustomers());
    battle->FinishServing();
    EXPECT_EQ(transitions, 1);
    EXPECT_TRUE(battle->Panning());
    // The grid's report alone does not start the next turn; the pan's end does.
    manager.OnTurnChangeAnimFinish(app::PlayerManager::TransitionType::GridView);
    EXPECT_EQ(manager.TurnCount(), 0);
    for (int i = 0; i < 40; ++i)
        world.step(1.0 / 60);
    EXPECT_FALSE(battle->Panning());
    EXPECT_EQ(manager.TurnCount(), 1);
    EXPECT_EQ(manager.TurnOwner(), other);
    // PlayerTransition is shared by the whole program and the handler refers to a local counter,
    // so the subscription must not outlive this test.
    id.reset();
}

}  // namespace
