// The set-up of a match's players: a rejoin rebuilds them from the other
// phone's snapshot, with the completed turns and bounded chances.
#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "engine/json/record.h"

namespace match_test {
namespace {

class RejoinTest : public MatchFixture {
protected:
    // The sender is the phone that stayed in the match and the receiver the one coming back. On
    // the receiver's side user-b therefore becomes the other player and user-a the local one.
    app::FullStateData snapshot() {
        app::FullStateData s;
        s.sender.accountData = profile("user-b");
        s.sender.turnsCompleted = 3;
        s.sender.score = 120;
        s.sender.cascadeChance = 5;  // beyond the rules: the other phone's word only
        s.sender.tileInventory.insertOrAssign(app::TileType::TileMeat, 4);
        s.receiver.accountData = profile("user-a");
        s.receiver.turnsCompleted = 2;
        // Below the lower bound, as the sender's 5 is above the upper one; together they test both
        // ends of the clamp.
        s.receiver.cascadeChance = -2;
        s.turnOwnerID = "user-b";
        return s;
    }
};

TEST_F(RejoinTest, TheSnapshotRebuildsThePlayersTheTurnCountAndTheOwner) {
    for (bool withComputer : {false, true}) {
        SCOPED_TRACE(withComputer ? "computer" : "person");
        makeMatch(true);
        // Set before the players are built, because the rebuild consumes the flag: it reads false
        // afterwards.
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
        // The count is the sum of the turns both sides completed, 3 + 2. The turn about to be
        // played is not in it until the match starts, which makes it 6.
        EXPECT_EQ(manager->TurnCount(), 5);
        EXPECT_EQ(me->TurnsDone, 2);
        EXPECT_EQ(them->TurnsDone, 3);
        EXPECT_EQ(them->Score().Total(), 120);
        // Chances are held between 0 and 1, so 5 comes back as 1 and -2 as 0.
        EXPECT_EQ(them->CascadeChance(), 1);
        EXPECT_EQ(me->CascadeChance(), 0);
        EXPECT_EQ(them->TileInventory().at(app::TileType::TileMeat), 4);
        EXPECT_FALSE(app::Main::ReconnectUsingAI);
        // With the computer taking over there is nobody to send to, and the rebuild turns the hub
        // off.
        EXPECT_EQ(hub->IsEnabled, !withComputer);
        start();
        EXPECT_EQ(manager->TurnCount(), 6);
        EXPECT_EQ(them->Score().Total(), 120) << "a rejoined match keeps the scores";
        EXPECT_EQ(them->MoveActionsAvailable(), 3);
    }
}

TEST_F(RejoinTest, ATurnStartWhileTheOtherReconnectsSendsTheSnapshotWithTheTurnsDone) {
    makeMatch(true);
    std::string json;
    // Keeps the payload of the full-state message alone, so the other traffic of the turn cannot
    // overwrite it.
    hub->sendMatchState = [&](std::int32_t op, const std::string& payload) {
        if (op == app::OpCode::FULL_STATE_SEND) json = payload;
    };
    start();
    begin();
    for (int i = 0; i < 3; ++i)
        move();
    // Set before the turn ends, since the snapshot goes out when the next turn starts and depends
    // on the state found then.
    hub->State = State::OtherReconnecting;
    local->EndTurn();
    // The next turn needs the end of the tween as well as the grid's flip; with one of them
    // missing no snapshot would be sent.
    frames(battle->TurnChangeTweenDuration + 0.1f);
    gridFlipped();
    ASSERT_FALSE(json.empty());
    EXPECT_EQ(hub->State, State::OtherRebuilding);
    auto back = eng::fromJson<app::FullStateData>(json);
    ASSERT_TRUE(back);
    EXPECT_EQ(back.value->sender.accountData.UserID, "user-a");
    // The turn just ended is already counted, and the owner named is the player whose turn is
    // starting.
    EXPECT_EQ(back.value->sender.turnsCompleted, 1);
    EXPECT_EQ(back.value->turnOwnerID, "user-b");
    // The rejoining phone counts the same turns.
    auto rejoined = std::make_unique<app::PlayerManager>();
    rejoined->InitializePlayersFromReconnect(*back.value);
    // The snapshot holds one completed turn, so the rejoined cycle counts 1 while this phone is
    // already in turn 2. Its own start adds the missing one.
    EXPECT_EQ(rejoined->TurnCount() + 1, manager->TurnCount());
}

}  // namespace
}  // namespace match_test

namespace match_test {
namespace {

// The turn cycle is its players' way to the match: set when it takes them
// in (or a turn owner from outside them, for its turn), cleared when they
// leave it or it goes, never touched for a player another cycle took.
TEST(PlayerManagerPlayers, ATurnCycleIsItsPlayersManagerUntilTheyLeaveOrItGoes) {
    auto first = std::make_shared<app::Player>(true);
    auto second = std::make_shared<app::Player>(false);
    auto next = std::make_shared<app::Player>(true);
    auto stranger = std::make_shared<app::Player>(false);
    // Declared outside the block so that it outlives the other cycle and its claim on the stranger
    // can be checked after that one is gone.
    app::PlayerManager other;
    {
        app::PlayerManager manager;
        manager.InitializePlayers(first, second, 3);
        EXPECT_EQ(first->Manager(), &manager);
        EXPECT_EQ(second->Manager(), &manager);
        // Taking in a new pair releases the old one, and the second place may be null.
        manager.InitializePlayers(next, nullptr, 3);
        EXPECT_EQ(first->Manager(), nullptr) << "left the cycle";
        EXPECT_EQ(second->Manager(), nullptr);
        EXPECT_EQ(next->Manager(), &manager);
        auto visitor = std::make_shared<app::Player>(false);
        manager.setTurnOwner(visitor);
        EXPECT_EQ(visitor->Manager(), &manager) << "a turn owner from outside the two";
        manager.setTurnOwner(next);
        EXPECT_EQ(visitor->Manager(), nullptr) << "released with the turn";
        EXPECT_EQ(next->Manager(), &manager) << "one of the two stays";
        // The order matters: this cycle claims the stranger first, so the later call on the other
        // cycle finds a player that already has a manager and leaves it alone.
        other.setTurnOwner(stranger);
        manager.setTurnOwner(stranger);
        EXPECT_EQ(stranger->Manager(), &other) << "a turn owner keeps the cycle it has";
    }
    EXPECT_EQ(next->Manager(), nullptr) << "the cycle went";
    EXPECT_EQ(stranger->Manager(), &other);
}

}  // namespace
}  // namespace match_test
