// The turn cycle: turns of three moves that alternate, the hand-over that
// waits for the scene, move time-outs by hub state, and remote moves.
#include <gtest/gtest.h>

#include "../recipes/RecipeFixture.h"
#include "MatchFixture.h"
#include "engine/log.h"

namespace match_test {
namespace {

using app::FLOW;
using app::OpCode::MOVE_START;
using app::OpCode::MOVE_TIMEOUT;
using Transition = app::PlayerManager::TransitionType;

// Adds one whole turn to the match fixture; tests that need a turn stopped half way drive the
// steps themselves.
class TurnCycleTest : public MatchFixture {
protected:
    // Plays the owner's three moves and the hand-over that follows.
    void playTurn() {
        for (int i = 0; i < 3; ++i)
            move();
        // The turn is ended explicitly after the third move. The next one then needs both the end
        // of the tween, given 0.1 s to spare, and the report that the grid has flipped; the two
        // may come in either order.
        manager->TurnOwner()->EndTurn();
        frames(battle->TurnChangeTweenDuration + 0.1f);
        gridFlipped();
    }
};

TEST_F(TurnCycleTest, TwoPlayersTakeTurnsOfThreeMovesOfflineAndOnline) {
    for (bool online : {false, true}) {
        SCOPED_TRACE(online ? "online" : "offline");
        flows.clear();
        makeMatch(online);
        start();
        ASSERT_TRUE(manager->TurnOwner());
        if (online) {
            EXPECT_EQ(manager->TurnOwner(), local) << "the host named user-a";
        }
        EXPECT_EQ(count(FLOW::TURN_INTERMISSION_OPEN), 1);
        // While the intermission is open the owner is already set and marked active, but the
        // manager counts the turn as active only after begin().
        EXPECT_FALSE(manager->IsCurrentTurnActive());
        for (int turn = 1; turn <= 4; ++turn) {
            const app::PlayerPtr owner = manager->TurnOwner();
            EXPECT_EQ(manager->TurnCount(), turn);
            EXPECT_EQ(owner->MoveActionsAvailable(), 3);
            EXPECT_TRUE(owner->TurnActive());
            begin();
            EXPECT_TRUE(manager->IsCurrentTurnActive());
            playTurn();
            EXPECT_NE(manager->TurnOwner(), owner) << "turn " << turn;
            // The players alternate, so each finishes every second turn: after turns 1 to 4 the
            // owner of the turn has done 1, 1, 2 and 2.
            EXPECT_EQ(owner->TurnsDone, (turn + 1) / 2);
            EXPECT_FALSE(owner->TurnActive());
        }
        // One intermission for the start and one for each of the four hand-overs.
        EXPECT_EQ(count(FLOW::TURN_INTERMISSION_OPEN), 5);
        // Online, the local owner's phone tells the other one each move start.
        if (online) {
            EXPECT_GE(countSent(MOVE_START), 1);
        }
    }
}

TEST_F(TurnCycleTest, TheHandOverWaitsForTheCustomersAndForBothAnimations) {
    makeMatch(false);
    start();
    begin();
    std::vector<bool> transitions;
    auto id = app::PlayerManager::PlayerTransition.subscribe(
        [&](bool local) { transitions.push_back(local); });
    // Set before the turn ends, so that EndTurn() finds the customers busy and leaves the
    // transition to FinishServing().
    battle->FlagServingCustomers = true;
    for (int i = 0; i < 3; ++i)
        move();
    const app::PlayerPtr owner = manager->TurnOwner();
    owner->EndTurn();
    EXPECT_TRUE(manager->WaitingForCustomers());
    EXPECT_TRUE(transitions.empty());
    battle->FinishServing();
    ASSERT_EQ(transitions.size(), 1u);
    // The event's argument tells whether the player whose turn has ended is the local one.
    EXPECT_EQ(transitions[0], owner == local);
    // One kind twice does not start the next turn; both kinds do.
    gridFlipped();
    gridFlipped();
    EXPECT_EQ(manager->TurnOwner(), owner);
    frames(battle->TurnChangeTweenDuration + 0.1f);
    EXPECT_NE(manager->TurnOwner(), owner);
    EXPECT_EQ(manager->TurnCount(), 2);
    id.reset();
}

// With no hand-over under way these reports have nothing to complete; taking one as a go-ahead
// would cut a running turn short.
TEST_F(TurnCycleTest, AHandOverReportArrivingUnaskedChangesNothing) {
    makeMatch(false);
    start();
    begin();
    int transitions = 0;
    auto id = app::PlayerManager::PlayerTransition.subscribe([&](bool) { ++transitions; });
    // The stage finishes serving and the trails end in the middle of a turn.
    battle->FinishServing();
    manager->OnActiveTrailsFinish();
    manager->OnCustomersServed();
    EXPECT_EQ(transitions, 0);
    EXPECT_EQ(manager->TurnCount(), 1);
    id.reset();
}

// The three moves are spent in two ways: a time-out leaves 2, a real move leaves 1, and a second
// time-out leaves 0 and ends the turn. Slots follow the moves, so the first time-out is counted in
// slot 0 and slot 1 runs next.
TEST_F(TurnCycleTest, MoveTimeOutsSpendTheMovesAndEndTheTurn) {
    makeMatch(false);
    start();
    begin();
    const app::PlayerPtr owner = manager->TurnOwner();
    const float perMove = timer->TimePerMove;
    EXPECT_FLOAT_EQ(perMove, 10);
    frames(perMove + 0.1f);
    EXPECT_EQ(owner->MoveActionsAvailable(), 2);
    EXPECT_EQ(timer->ActiveSlot(), 1);
    EXPECT_EQ(timer->Timers()[0].Timeouts(), 1);
    // A real move resets its slot's count of time-outs.
    move();
    EXPECT_EQ(timer->Timers()[1].Timeouts(), 0);
    manager->OnTurnIntermissionClose();  // the idle step starts the next move timer
    frames(perMove + 0.1f);
    EXPECT_FALSE(owner->HasMoves());
    EXPECT_FALSE(owner->TurnActive()) << "the last time-out ended the turn";
    EXPECT_FALSE(manager->IsMatchEnd());
}

// It matters whose link is down. With both phones linked, or with this phone reconnecting, the
// remote owner's time-out waits and the moves stay at 3; with the other phone away it costs a move
// at once, leaving 2.
TEST_F(TurnCycleTest, ARemoteOwnersTimeOutWaitsByHubState) {
    struct Case {
        const char* name;
        State state;
        bool spentAtOnce;
    } cases[] = {{"both connected", State::BothConnected, false},
                 {"other disconnected", State::OtherDisconnected, true},
                 {"other reconnecting", State::OtherReconnecting, true},
                 {"other rebuilding", State::OtherRebuilding, true},
                 {"this phone reconnecting", State::Reconnecting, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeMatch(true);
        // Has to be set before start(), which picks the first player from it; user-b makes the
        // remote player the owner.
        hub->FirstPlayerUserID = "user-b";
        start();
        begin();
        sent.clear();
        // Changed only after the segment has begun, so it affects the time-out and not the start.
        hub->State = c.state;
        manager->OnTimeoutMoveTimer();
        EXPECT_EQ(other->MoveActionsAvailable(), c.spentAtOnce ? 2 : 3);
        EXPECT_EQ(countSent(MOVE_TIMEOUT), 0) << "only the owner's phone sends 2001";
    }
}

TEST_F(TurnCycleTest, TheRemoteOwnersTimeOutIsListenedForOnceAndLeavingSpendsOneMove) {
    makeMatch(true);
    hub->FirstPlayerUserID = "user-b";
    start();
    ASSERT_EQ(manager->TurnOwner(), other);
    begin();
    // The event is static and may have other listeners already, so the counts below are compared
    // with this value.
    const std::size_t before = app::NetworkHub::OnPlayerLeave.count();
    // Repeated time-outs must not stack listeners: with three of them, one departure would spend
    // three moves instead of one.
    for (int i = 0; i < 3; ++i)
        manager->OnTimeoutMoveTimer();
    EXPECT_EQ(app::NetworkHub::OnPlayerLeave.count(), before + 1);
    EXPECT_EQ(other->MoveActionsAvailable(), 3);
    app::NetworkHub::OnPlayerLeave.raise();
    EXPECT_EQ(other->MoveActionsAvailable(), 2);
    // The listener is gone after use; left in place, a later departure would spend another move.
    EXPECT_EQ(app::NetworkHub::OnPlayerLeave.count(), before);
    // The remote's own 2001 moves it on as well.
    hub->ReceiveMatchState(MOVE_TIMEOUT, "");
    EXPECT_EQ(other->MoveActionsAvailable(), 1);
}

TEST_F(TurnCycleTest, TheLocalOwnersTimeOutIsSentAndAForeignOneIsDropped) {
    makeMatch(true);
    start();
    ASSERT_EQ(manager->TurnOwner(), local);
    begin();
    manager->OnTimeoutMoveTimer();
    EXPECT_EQ(countSent(MOVE_TIMEOUT), 1);
    EXPECT_EQ(local->MoveActionsAvailable(), 2);
    eng::LogCapture log;
    // A time-out message counts only for a remote owner. Applied here, it would spend a second
    // local move for a single time-out, from 2 to 1.
    hub->ReceiveMatchState(MOVE_TIMEOUT, "");
    EXPECT_EQ(local->MoveActionsAvailable(), 2);
    EXPECT_TRUE(log.containsPart("Dropped a move time-out"));
}

TEST_F(TurnCycleTest, ARemoteTimerWaitsForTheOtherPhonesMoveStart) {
    makeMatch(true);
    hub->FirstPlayerUserID = "user-b";
    start();
    begin();
    EXPECT_TRUE(timer->WaitingForRemoteStart());
    // Slot -1 means that no segment is running: the remote owner's clock stands still here until
    // that phone reports the start.
    EXPECT_EQ(timer->ActiveSlot(), -1);
    hub->ReceiveMatchState(MOVE_START, "");
    EXPECT_EQ(timer->ActiveSlot(), 0);
}

// The remote owner's segment by this phone's hub state: waiting for the
// other phone while both are linked, at once while the other is away, and
// for nothing but a MOVE_START while this phone's own link is down.
TEST_F(TurnCycleTest, ARemoteOwnersSegmentStartsByHubStateAndAnyMoveStartBeginsIt) {
    struct Case {
        const char* name;
        State state;
        bool atOnce;
        bool waitsForLeave;
    } cases[] = {{"both connected", State::BothConnected, false, true},
                 {"other disconnected", State::OtherDisconnected, true, false},
                 {"other reconnecting", State::OtherReconnecting, true, false},
                 {"other rebuilding", State::OtherRebuilding, true, false},
                 {"idle", State::Idle, false, false},
                 {"this phone disconnected", State::Disconnected, false, false},
                 {"this phone reconnecting", State::Reconnecting, false, false},
                 {"this phone rebuilding", State::Rebuilding, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeMatch(true);
        hub->FirstPlayerUserID = "user-b";
        start();
        ASSERT_EQ(manager->TurnOwner(), other);
        // Set before begin(), because that is where the segment starts or begins to wait.
        hub->State = c.state;
        begin();
        EXPECT_EQ(timer->ActiveSlot(), c.atOnce ? 0 : -1);
        EXPECT_EQ(timer->WaitingForRemoteStart(), c.waitsForLeave);
        EXPECT_EQ(countSent(MOVE_START), 0) << "only the owner's phone sends 2000";
        // A segment that is already running has no start left to check.
        if (c.atOnce) continue;
        // A MOVE_START arriving later still starts the segment.
        hub->State = State::BothConnected;
        hub->ReceiveMatchState(MOVE_START, "");
        EXPECT_EQ(timer->ActiveSlot(), 0);
        EXPECT_FALSE(timer->WaitingForRemoteStart());
    }
}

TEST_F(TurnCycleTest, EveryMoveStartOfTheOtherPhoneBeginsItsOwnersNextSegment) {
    makeMatch(true);
    hub->FirstPlayerUserID = "user-b";
    start();
    ASSERT_EQ(manager->TurnOwner(), other);
    begin();
    hub->ReceiveMatchState(MOVE_START, "");
    ASSERT_EQ(timer->ActiveSlot(), 0);
    // The owner's move is spent (its swap came in); its next 2000 starts
    // slot 1 though nothing on this phone asked for it.
    other->UseMoveAction(false);
    // Spending the move stops the running segment, and the next one does not start by itself.
    EXPECT_EQ(timer->ActiveSlot(), -1);
    hub->ReceiveMatchState(MOVE_START, "");
    EXPECT_EQ(timer->ActiveSlot(), 1);
    // A repeated 2000 leaves the running segment as it is.
    frames(1);
    // Read after a second has passed, when a restart would show as the time jumping back to its
    // full length.
    const float left = timer->Timers()[1].Remaining();
    hub->ReceiveMatchState(MOVE_START, "");
    EXPECT_FLOAT_EQ(timer->Timers()[1].Remaining(), left);
}

// No recipe has been set in this match, so there is none to use in any slot, whether or not the
// number is in range. The log message names the slot, which tells the four rejections apart within
// one capture. A slot that is not a number is rejected as a payload that cannot be read.
TEST_F(TurnCycleTest, ARecipeMoveForAnEmptyOrForeignSlotIsDropped) {
    makeMatch(true);
    start();
    eng::LogCapture log;
    for (int slot : {-1, 0, 3, 99}) {
        hub->ReceiveMatchState(app::OpCode::MOVE_RECIPE, "{\"slot\":" + std::to_string(slot) + "}");
        EXPECT_TRUE(log.containsPart("Dropped a recipe move for slot " + std::to_string(slot)));
    }
    hub->ReceiveMatchState(app::OpCode::MOVE_RECIPE, "{\"slot\":\"x\"}");
    EXPECT_TRUE(log.containsPart("unreadable payload"));
}

// Uses the recipe fixture instead of the match one, because the trails come from its recipe
// manager; the players and the battle are therefore put together by hand in the test.
class HandOverTrailsTest : public recipes_test::RecipeFixture {};

TEST_F(HandOverTrailsTest, TheHandOverWaitsForTheTrailsFirstThenForTheCustomers) {
    initialize();
    auto* battle = world.createObject("BattleManager")->addComponent<app::BattleManager>();
    app::PlayerManager players;
    auto local = std::make_shared<app::Player>(app::AccountData{}, true,
                                               app::Player::PlayerControlType::Manual);
    auto other = std::make_shared<app::Player>(app::AccountData{}, false,
                                               app::Player::PlayerControlType::AI);
    players.InitializePlayers(local, other, 3);
    players.setMatch(&match);
    match.battle.set(battle);
    match.stage.set(battle);
    players.setTurnOwner(local);
    turnOwner = local.get();
    local->setRecipe(0, manager->CreateRecipe(local.get(), {0, 1}, 0, 1));
    manager->CreateTileRecipeTrail(app::TileType::TileMeat, {0, 0, 0});
    // Without a live trail the hand-over would have only the customers to wait for, and the order
    // would go untested.
    ASSERT_TRUE(manager->HasActiveTrails());
    // Both obstacles exist from the outset, yet the hand-over waits for one at a time: the trails
    // first, and the customers once the trails have ended.
    battle->FlagServingCustomers = true;
    int transitions = 0;
    auto id = app::PlayerManager::PlayerTransition.subscribe([&](bool) { ++transitions; });
    players.InvokeNextTurn();
    EXPECT_TRUE(players.WaitingForActiveTrails());
    EXPECT_FALSE(players.WaitingForCustomers());
    // The limit of 120 frames makes a trail that does not end fail the checks below instead of
    // hanging the test.
    for (int i = 0; i < 120 && manager->HasActiveTrails(); ++i)
        frame();
    EXPECT_FALSE(players.WaitingForActiveTrails());
    EXPECT_TRUE(players.WaitingForCustomers()) << "then the customers are checked again";
    EXPECT_EQ(transitions, 0);
    battle->FinishServing();
    EXPECT_EQ(transitions, 1);
    id.reset();
}

}  // namespace
}  // namespace match_test
