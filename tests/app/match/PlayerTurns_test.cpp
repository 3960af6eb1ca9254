// The turn cycle: turns of three moves that alternate, the hand-over that
// waits for the scene, move time-outs by hub state, and remote moves.
#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "engine/log.h"

namespace match_test {
namespace {

using app::FLOW;
using app::OpCode::MOVE_START;
using app::OpCode::MOVE_TIMEOUT;
using Transition = app::PlayerManager::TransitionType;

class TurnCycleTest : public MatchFixture {
protected:
    // Plays the owner's three moves and the hand-over that follows.
    void playTurn() {
        for (int i = 0; i < 3; ++i) move();
        // Ends the turn explicitly; the hand-over then waits for the tween and the grid's flip,
        // which the next two steps supply.
        manager->TurnOwner()->EndTurn();
        frames(battle->TurnChangeTweenDuration + 0.1f);
        gridFlipped();
    }
};

// Plays four turns offline and then online, with the same expectations for both apart from who
// starts and what is sent.
TEST_F(TurnCycleTest, TwoPlayersTakeTurnsOfThreeMovesOfflineAndOnline) {
    for (bool online : {false, true}) {
        SCOPED_TRACE(online ? "online" : "offline");
        // The recorded flows would otherwise carry over from the offline pass and spoil the counts
        // below.
        flows.clear();
        makeMatch(online);
        start();
        ASSERT_TRUE(manager->TurnOwner());
        if (online) {
            EXPECT_EQ(manager->TurnOwner(), local) << "the host named user-a";
        }
        EXPECT_EQ(count(FLOW::TURN_INTERMISSION_OPEN), 1);
        EXPECT_FALSE(manager->IsCurrentTurnActive());
        for (int turn = 1; turn <= 4; ++turn) {
            // Held as a copy, because the owner changes during the turn and the old one is checked
            // afterwards.
            const app::PlayerPtr owner = manager->TurnOwner();
            EXPECT_EQ(manager->TurnCount(), turn);
            EXPECT_EQ(owner->MoveActionsAvailable(), 3);
            EXPECT_TRUE(owner->TurnActive());
            begin();
            EXPECT_TRUE(manager->IsCurrentTurnActive());
            playTurn();
            EXPECT_NE(manager->TurnOwner(), owner) << "turn " << turn;
            // The players alternate, so an owner's finished turns are half the turn number rounded
            // up: 1, 1, 2, 2 for turns 1 to 4.
            EXPECT_EQ(owner->TurnsDone, (turn + 1) / 2);
            EXPECT_FALSE(owner->TurnActive());
        }
        // One intermission from the start and one from each of the four hand-overs.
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
    auto id = app::PlayerManager::PlayerTransition.add([&](bool local) { transitions.push_back(local); });
    // Customers are still being served when the turn ends, which must hold the hand-over back.
    battle->FlagServingCustomers = true;
    for (int i = 0; i < 3; ++i) move();
    const app::PlayerPtr owner = manager->TurnOwner();
    owner->EndTurn();
    EXPECT_TRUE(manager->WaitingForCustomers());
    EXPECT_TRUE(transitions.empty());
    battle->FinishServing();
    // The transition is announced once serving finishes, and its argument tells whether the turn
    // that ended was the local player's.
    ASSERT_EQ(transitions.size(), 1u);
    EXPECT_EQ(transitions[0], owner == local);
    // One kind twice does not start the next turn; both kinds do.
    gridFlipped();
    gridFlipped();
    EXPECT_EQ(manager->TurnOwner(), owner);
    frames(battle->TurnChangeTweenDuration + 0.1f);
    EXPECT_NE(manager->TurnOwner(), owner);
    EXPECT_EQ(manager->TurnCount(), 2);
    // The event is static and the handler refers to a local list, so it has to be removed before
    // the test ends.
    app::PlayerManager::PlayerTransition.remove(id);
}

// These reports are meaningful only while a hand-over is waiting for them. In the middle of a turn
// they must neither announce a transition nor advance the count.
TEST_F(TurnCycleTest, AHandOverReportArrivingUnaskedChangesNothing) {
    makeMatch(false);
    start();
    begin();
    int transitions = 0;
    auto id = app::PlayerManager::PlayerTransition.add([&](bool) { ++transitions; });
    // The stage finishes serving and the trails end in the middle of a turn.
    battle->FinishServing();
    manager->OnActiveTrailsFinish();
    manager->OnCustomersServed();
    EXPECT_EQ(transitions, 0);
    EXPECT_EQ(manager->TurnCount(), 1);
    app::PlayerManager::PlayerTransition.remove(id);
}

// Follows one turn through its three moves: a time-out takes 3 to 2, a real move 2 to 1, and a
// second time-out 1 to 0, which also ends the turn.
TEST_F(TurnCycleTest, MoveTimeOutsSpendTheMovesAndEndTheTurn) {
    makeMatch(false);
    start();
    begin();
    const app::PlayerPtr owner = manager->TurnOwner();
    const float perMove = timer->TimePerMove;
    EXPECT_FLOAT_EQ(perMove, 10);
    // Runs slightly past the limit so that the timer is sure to have expired.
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
    // Time-outs in one turn cost the turn but do not end the match.
    EXPECT_FALSE(manager->IsMatchEnd());
}

// Whether a remote owner's move is spent at once depends on the connection. With both phones
// connected, or with this one reconnecting, the move is kept; when the other phone is away or
// rebuilding, this phone spends it itself.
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
        hub->FirstPlayerUserID = "user-b";
        start();
        begin();
        // Drops what the start of the match sent, so the count below covers the time-out alone.
        sent.clear();
        hub->State = c.state;
        manager->OnTimeoutMoveTimer();
        // Spent at once means 3 moves become 2; otherwise all 3 are still there.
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
    // Taken after the turn has begun, so the difference later is due to the time-outs and nothing
    // else.
    const std::size_t before = app::NetworkHub::OnPlayerLeave.count();
    for (int i = 0; i < 3; ++i) manager->OnTimeoutMoveTimer();
    // Three time-outs in a row add a single listener. One for each would take several moves when
    // the player leaves.
    EXPECT_EQ(app::NetworkHub::OnPlayerLeave.count(), before + 1);
    EXPECT_EQ(other->MoveActionsAvailable(), 3);
    // Leaving spends the one move that was waited for, 3 to 2, and the listener removes itself,
    // which brings the count back to where it was.
    app::NetworkHub::OnPlayerLeave.raise();
    EXPECT_EQ(other->MoveActionsAvailable(), 2);
    EXPECT_EQ(app::NetworkHub::OnPlayerLeave.count(), before);
    // The remote's own 2001 moves it on as well.
    hub->ReceiveMatchState(MOVE_TIMEOUT, "");
    EXPECT_EQ(other->MoveActionsAvailable(), 1);
}

// The phone whose player owns the turn spends the move and reports it to the other.
TEST_F(TurnCycleTest, TheLocalOwnersTimeOutIsSentAndAForeignOneIsDropped) {
    makeMatch(true);
    start();
    ASSERT_EQ(manager->TurnOwner(), local);
    begin();
    manager->OnTimeoutMoveTimer();
    EXPECT_EQ(countSent(MOVE_TIMEOUT), 1);
    EXPECT_EQ(local->MoveActionsAvailable(), 2);
    eng::LogCapture log;
    // The same message arriving from outside is refused while the local player owns the turn;
    // accepting it would let the other phone spend this player's moves.
    hub->ReceiveMatchState(MOVE_TIMEOUT, "");
    EXPECT_EQ(local->MoveActionsAvailable(), 2);
    EXPECT_TRUE(log.containsPart("Dropped a move time-out"));
}

// The local timer does not run ahead of the remote owner: no slot is active until the other phone
// reports its move start, and then slot 0 begins.
TEST_F(TurnCycleTest, ARemoteTimerWaitsForTheOtherPhonesMoveStart) {
    makeMatch(true);
    hub->FirstPlayerUserID = "user-b";
    start();
    begin();
    EXPECT_TRUE(timer->WaitingForRemoteStart());
    EXPECT_EQ(timer->ActiveSlot(), -1);
    hub->ReceiveMatchState(MOVE_START, "");
    EXPECT_EQ(timer->ActiveSlot(), 0);
}

// A slot number from the network is checked before use. Negative, empty and too large ones are
// dropped with a log line that names the slot.
TEST_F(TurnCycleTest, ARecipeMoveForAnEmptyOrForeignSlotIsDropped) {
    makeMatch(true);
    start();
    eng::LogCapture log;
    for (int slot : {-1, 0, 3, 99}) {
        hub->ReceiveMatchState(app::OpCode::MOVE_RECIPE, "{\"slot\":" + std::to_string(slot) + "}");
        EXPECT_TRUE(log.containsPart("Dropped a recipe move for slot " + std::to_string(slot)));
    }
    // Text in place of the number makes the payload unreadable, which is reported separately from
    // a bad slot.
    hub->ReceiveMatchState(app::OpCode::MOVE_RECIPE, "{\"slot\":\"x\"}");
    EXPECT_TRUE(log.containsPart("unreadable payload"));
}

class RejoinTest : public MatchFixture {
protected:
    // Written from the view of the phone that stayed: its player is the sender, and the returning
    // player is the receiver. The two cascade chances lie outside the permitted range on opposite
    // sides.
    app::FullStateData snapshot() {
        app::FullStateData s;
        s.sender.accountData = profile("user-b");
        s.sender.turnsCompleted = 3;
        s.sender.score = 120;
        s.sender.cascadeChance = 5;  // beyond the rules: the other phone's word only
        s.sender.tileInventory.insertOrAssign(app::TileType::TileMeat, 4);
        s.receiver.accountData = profile("user-a");
        s.receiver.turnsCompleted = 2;
        s.receiver.cascadeChance = -2;
        s.turnOwnerID = "user-b";
        return s;
    }
};

// Runs the rebuild twice, with a person and with the computer in the other seat. The restored
// values must be the same; control and the hub's enabled flag differ.
TEST_F(RejoinTest, TheSnapshotRebuildsThePlayersTheTurnCountAndTheOwner) {
    for (bool withComputer : {false, true}) {
        SCOPED_TRACE(withComputer ? "computer" : "person");
        makeMatch(true);
        app::Main::ReconnectUsingAI = withComputer;
        if (withComputer)
            manager->InitializePlayersFromAIReconnect(snapshot());
        else
            manager->InitializePlayersFromReconnect(snapshot());
        const app::PlayerPtr& me = manager->LocalPlayer();
        const app::PlayerPtr& them = manager->OtherPlayer();
        EXPECT_EQ(me->AccountData().UserID, "user-a");
        EXPECT_TRUE(me->IsLocal());
        EXPECT_EQ(them->ControlType(), withComputer ? Control::AI : Control::Network);
        EXPECT_EQ(manager->TurnOwner(), them);
        // Three turns of the sender plus two of the receiver; starting the match then opens turn
        // 6.
        EXPECT_EQ(manager->TurnCount(), 5);
        EXPECT_EQ(me->TurnsDone, 2);
        EXPECT_EQ(them->TurnsDone, 3);
        EXPECT_EQ(them->Score().Total(), 120);
        // Values from the other phone are clamped to the range 0 to 1: 5 becomes 1, and -2 becomes
        // 0.
        EXPECT_EQ(them->CascadeChance(), 1);
        EXPECT_EQ(me->CascadeChance(), 0);
        EXPECT_EQ(them->TileInventory().at(app::TileType::TileMeat), 4);
        EXPECT_FALSE(app::Main::ReconnectUsingAI);
        EXPECT_EQ(hub->IsEnabled, !withComputer);
        start();
        EXPECT_EQ(manager->TurnCount(), 6);
        // Starting a rejoined match must not clear the scores the snapshot restored.
        EXPECT_EQ(them->Score().Total(), 120) << "a rejoined match keeps the scores";
        EXPECT_EQ(them->MoveActionsAvailable(), 3);
    }
}

TEST_F(RejoinTest, ATurnStartWhileTheOtherReconnectsSendsTheSnapshotWithTheTurnsDone) {
    makeMatch(true);
    std::string json;
    // Captures just the full-state message, which is read back below as the rejoining phone would
    // read it.
    hub->sendMatchState = [&](std::int32_t op, const std::string& payload) {
        if (op == app::OpCode::FULL_STATE_SEND) json = payload;
    };
    start();
    begin();
    for (int i = 0; i < 3; ++i) move();
    // The snapshot is sent by the turn start, so the state must be in place before the local turn
    // ends.
    hub->State = State::OtherReconnecting;
    local->EndTurn();
    frames(battle->TurnChangeTweenDuration + 0.1f);
    gridFlipped();
    ASSERT_FALSE(json.empty());
    // Sending the snapshot moves the hub on from reconnecting to rebuilding.
    EXPECT_EQ(hub->State, State::OtherRebuilding);
    auto back = eng::fromJson<app::FullStateData>(json);
    ASSERT_TRUE(back);
    EXPECT_EQ(back.value->sender.accountData.UserID, "user-a");
    // The local player's first turn is finished and counted, while the owner already named is
    // user-b.
    EXPECT_EQ(back.value->sender.turnsCompleted, 1);
    EXPECT_EQ(back.value->turnOwnerID, "user-b");
    // The rejoining phone counts the same turns.
    auto rejoined = std::make_unique<app::PlayerManager>();
    rejoined->InitializePlayersFromReconnect(*back.value);
    // One completed turn gives the rejoined cycle a count of 1. This phone has already opened turn
    // 2, hence the difference of one until the other one starts.
    EXPECT_EQ(rejoined->TurnCount() + 1, manager->TurnCount());
}

}  // namespace
}  // namespace match_test
