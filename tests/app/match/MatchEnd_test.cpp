// The end of a match in each mode: the two-player end at the likes meter, the single-player end
// with its leaderboard score, and the forced end after repeated move time-outs.
#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "app/data/RemoteSettingsKeys.h"
#include "app/grid/VirtualGridKinds.h"
#include "app/match/MatchLeaderboard.h"
#include "app/match/ScreenPulse.h"
#include "app/singleplayer/ScreenSinglePlayerTransition.h"
#include "engine/log.h"
#include "platform/gameserver/InProcessLeaderboards.h"

namespace match_test {
namespace {

using app::FLOW;
using app::OpCode::MATCH_END;
using app::OpCode::MATCH_TIMEOUT;
using Objective = app::SinglePlayerObjectiveType;

// Adds to the match scene a counter of game-over events and an in-process leaderboard that answers
// for "user-a", so the tests can see how often a match ends and what it writes.
class MatchEndTest : public MatchFixture {
protected:
    // The event, the client and the session source are all static, so whatever is set here has to
    // be undone in the destructor. The source calls back at once, so no frames are needed to
    // obtain a session.
    MatchEndTest() {
        gameOverHandler = app::PlayerManager::OnGameOver.subscribe([this] { ++gameOvers; });
        app::MatchLeaderboard::setClient(&boards);
        app::MatchLeaderboard::setSessionSource([](auto done) {
            done(platform::GameSession{"token", "user-a", "Chef"});
        });
    }
    // The client points at a member of this fixture, so it is cleared before that member is
    // destroyed.
    ~MatchEndTest() override {
        gameOverHandler.reset();
        app::MatchLeaderboard::setClient(nullptr);
        app::MatchLeaderboard::setSessionSource(nullptr);
        app::Main::isSinglePlayerFlow = false;
    }
    // Searches everything recorded since the test began; the loops below do not clear the events
    // between rows.
    bool logged(const std::string& name) const {
        for (const auto& e : analytics.events())
            if (e.name == name) return true;
        return false;
    }

    platform::InProcessLeaderboards boards;
    // A count and not a flag, so that an end raised twice is noticed.
    int gameOvers = 0;
    eng::Subscription gameOverHandler;
};

// The phone of the winning turn owner declares the end. When the owner plays on the other phone,
// this one waits for its message. In each case the game-over event comes only after the meter has
// filled.
TEST_F(MatchEndTest, TwoPlayerMatchesEndAtTheNextLikesMeterFill) {
    struct Case {
        const char* name;
        bool online;
        bool localStarts;
        // Messages sent per call that finds the win. The test makes two such calls, TriggerWin and
        // EndTurn, so the online local win sends 2 * 1 = 2.
        int sentMatchEnds;
    } cases[] = {{"against the computer, local wins", false, true, 0},
                 {"against the computer, computer wins", false, false, 0},
                 {"online, this phone's player wins", true, true, 1},
                 {"online, the other phone's player wins", true, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Hub, timer and meter are shared by all rows, and these records would otherwise add up
        // across them.
        flows.clear();
        sent.clear();
        gameOvers = 0;
        makeMatch(c.online);
        // Has to follow makeMatch, which sets the first player back to "user-a".
        hub->FirstPlayerUserID = c.localStarts ? "user-a" : "user-b";
        start();
        if (manager->TurnOwner() != (c.localStarts ? local : other)) {
            // Offline the first owner is drawn: let it play its turn out.
            begin();
            // Three is the number of moves makeMatch gives by default, so this spends the whole
            // turn.
            for (int i = 0; i < 3; ++i)
                move();
            manager->TurnOwner()->EndTurn();
            frames(1);
            // The hand-over waits for the board's animation, which no view plays here. After it
            // the wanted player owns the turn.
            gridFlipped();
        }
        begin();
        const app::PlayerPtr owner = manager->TurnOwner();
        // The score reaches the threshold before the bar fills, so this fill is the winning one.
        owner->Score().Add(manager->GetWinThreshold());
        // The serve's heart reaches the bar: that side fills.
        if (owner == local)
            meter->LocalPlayerUpdateFillBar();
        else
            meter->RemotePlayerUpdateFillBar();
        EXPECT_TRUE(meter->IsFilling());
        manager->TriggerWin();  // the board's idle step sees the win
        owner->EndTurn();       // and, with no move left, the turn ends: a second call
        EXPECT_EQ(countSent(MATCH_END), 2 * c.sentMatchEnds);
        // Online with the other phone's player as owner, the win seen here does not end the match
        // yet; MATCH_END from that phone does.
        const bool waitsForTheOwnersPhone = c.online && owner != local;
        EXPECT_EQ(manager->IsMatchEnd(), !waitsForTheOwnersPhone);
        if (waitsForTheOwnersPhone) hub->ReceiveMatchState(MATCH_END, "");
        EXPECT_EQ(gameOvers, 0) << "the end shows when the fill finishes";
        // The small extra gets past the rounding of 1/60 second frames.
        frames(meter->FillDuration + 0.05f);
        EXPECT_EQ(gameOvers, 1);
        EXPECT_TRUE(logged("EndMatch"));
        EXPECT_EQ(count(FLOW::END_GAME_OPEN), 0);
        // The end screen follows the game-over event with a delay: it is not open right after the
        // fill, and has opened once 3.1 seconds later.
        frames(3.1f);
        EXPECT_EQ(count(FLOW::END_GAME_OPEN), 1);
        EXPECT_EQ(local->DidWin(), owner == local);
        // Later fills change nothing.
        local->Score().Add(1);
        frames(4);
        EXPECT_EQ(gameOvers, 1);
        EXPECT_EQ(count(FLOW::END_GAME_OPEN), 1);
    }
}

TEST_F(MatchEndTest, AWinWhileTheOtherPhoneRejoinsAlsoSendsTheMatchTimeOut) {
    makeMatch(true);
    start();
    begin();
    // Set after the turn has begun, so that only the win meets the rejoining phone. It gets both
    // messages, and the hub is back to both connected.
    hub->State = State::OtherRebuilding;
    local->Score().Add(manager->GetWinThreshold());
    manager->TriggerWin();
    EXPECT_EQ(countSent(MATCH_TIMEOUT), 1);
    EXPECT_EQ(countSent(MATCH_END), 1);
    EXPECT_EQ(hub->State, State::BothConnected);
}

// The computer took over the gone phone; that phone comes back and asks for
// the match while this one wins or is forced to end it.
TEST_F(MatchEndTest, AnEndWhileTheComputerPlaysForARejoiningPhoneTellsItTheMatchIsOver) {
    // Winning and forcing the end must tell the returning phone the same: one time-out message and
    // no MATCH_END, unlike the rejoin without a computer player, which sends both.
    for (const bool forced : {false, true}) {
        SCOPED_TRACE(forced ? "forced end" : "win");
        sent.clear();
        makeMatch(true);
        start();
        begin();
        hub->InjectedAI = true;
        hub->State = State::OtherReconnecting;
        if (forced) {
            manager->TriggerMatchForceEnd();
        } else {
            local->Score().Add(manager->GetWinThreshold());
            manager->TriggerWin();
        }
        EXPECT_EQ(countSent(MATCH_TIMEOUT), 1);
        EXPECT_EQ(countSent(MATCH_END), 0);
    }
}

TEST_F(MatchEndTest, RepeatedTimeOutsEndTheMatchOnBothPhones) {
    struct Case {
        const char* name;
        bool online;
        bool localOwner;
    } cases[] = {{"against the computer", false, true},
                 {"online, this phone's turn", true, true},
                 {"online, the other phone's turn", true, false}};
    // With a limit of 1, the first move that runs out of time already ends the match.
    setRemote(app::RemoteSettingsKeys::TimeoutLimit, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flows.clear();
        sent.clear();
        gameOvers = 0;
        makeMatch(c.online);
        hub->FirstPlayerUserID = c.localOwner ? "user-a" : "user-b";
        // Has to follow makeMatch, which sets the hub's state itself.
        hub->State = State::OtherDisconnected;  // the remote's timer does not wait
        start();
        begin();
        frames(timer->TimePerMove + 0.1f);
        EXPECT_TRUE(manager->IsForcedEnd());
        EXPECT_TRUE(manager->IsMatchEnd());
        EXPECT_TRUE(manager->DisableMeterFill());
        // Unlike a win, a forced end is sent online even when the turn belongs to the other
        // phone's player.
        EXPECT_EQ(countSent(MATCH_END), c.online ? 1 : 0);
        // The event has already been raised, without a wait for the meter, because a forced end
        // disables its fill.
        EXPECT_EQ(gameOvers, 1);
        EXPECT_FALSE(hub->IsEnabled);
        frames(3.1f);
        EXPECT_EQ(count(FLOW::END_GAME_OPEN), 1);
        // The other phone's 1003 and later fills find the match ended.
        hub->ReceiveMatchState(MATCH_END, "");
        manager->OnLikeMeterFillFinish();
        // Noted before more time passes, so that a timer still running would show as a spent move.
        const int movesLeft = manager->TurnOwner()->MoveActionsAvailable();
        // Twice the time of a move is enough for a leftover timer to run out again.
        frames(2 * timer->TimePerMove);
        EXPECT_EQ(gameOvers, 1);
        EXPECT_EQ(count(FLOW::END_GAME_OPEN), 1);
        // No timer runs on: no move is spent and no turn starts.
        EXPECT_EQ(manager->TurnOwner()->MoveActionsAvailable(), movesLeft);
        // The one intermission is that of the first turn.
        EXPECT_EQ(count(FLOW::TURN_INTERMISSION_OPEN), 1);
    }
}

TEST_F(MatchEndTest, TheOtherPhoneEndsOnTheMatchEndOfAForcedEnd) {
    makeMatch(true);
    start();
    begin();
    frames(1);  // the fills of the match start are over
    // This phone's timers have not run out; the other phone's did.
    hub->ReceiveMatchState(MATCH_END, "");
    EXPECT_TRUE(manager->IsMatchEnd());
    EXPECT_EQ(gameOvers, 1) << "no fill is coming: the end shows at once";
    // The screen keeps its delay after the event, even though no fill came first.
    frames(3.1f);
    EXPECT_EQ(count(FLOW::END_GAME_OPEN), 1);
}

TEST_F(MatchEndTest, TheTutorialMatchEndsAtItsThresholdAndTheComputerNeverWinsThere) {
    // The fixture marks the tutorials as completed; emptying the list before the match is made
    // turns it into a tutorial match.
    app::Database::PlayerData()->setTutorialsCompleted({});
    auto* board = world.createObject("Board")->addComponent<app::VirtualGridTutorial>();
    context.board.set(board);
    makeMatch(false);
    start();
    ASSERT_TRUE(manager->IsTutorial());
    // In a tutorial the start alone opens no intermission, so the first turn has to be set up by
    // hand.
    EXPECT_EQ(count(FLOW::TURN_INTERMISSION_OPEN), 0);
    // The tutorial board starts the first turn once its step is done.
    manager->SetupTurn();
    begin();
    // The computer does not win even with 900, while 500 is enough for the local player below.
    other->Score().Add(900);
    EXPECT_FALSE(other->DidWin());
    local->Score().Add(500);
    ASSERT_TRUE(local->DidWin());
    manager->TriggerWin();
    EXPECT_TRUE(manager->IsMatchEnd());
    frames(meter->FillDuration + 0.05f);
    EXPECT_EQ(gameOvers, 1);
    // An empty board gives the hearts nowhere to land: the end still opens,
    // a tile drop's time later.
    frames(app::Database::RemoteSettingsData()->GameplayTileDropSpeed() + 0.05f);
    EXPECT_EQ(count(FLOW::END_GAME_OPEN), 1) << "the likes meter's win sequence";
    world.destroyImmediate(&board->gameObject());
}

// Reuses the counter and the leaderboard for a match with one player and a move limit. The base
// destructor switches the single-player flow off again.
class SinglePlayerEndTest : public MatchEndTest {
protected:
    // The flow flag and the level come before the match is made and started. The level asks for
    // three meat tiles and has a base threshold of 0.
    void startLevel() {
        app::Main::isSinglePlayerFlow = true;
        setLevel(5, 2, 0, {{Objective::MatchMeat, 3}});
        // The intro's move limit: 30 when the level sets none.
        makeMatch(false, app::ScreenSinglePlayerTransition::MoveLimit, false);
        start();
        begin();
    }
};

// Meeting the objectives ends the level with the turn. Running out of moves first opens a prompt,
// and the level is lost when that closes without a purchase or when the extra moves run out as
// well.
TEST_F(SinglePlayerEndTest, TheLevelEndsWonOrLostAndWritesTheFollowersScore) {
    struct Case {
        const char* name;
        bool meetObjectives;
        bool buyExtension;
        const char* result;
    } cases[] = {{"objectives met", true, false, "LevelWon"},
                 {"out of moves, prompt closed", false, false, "LevelLost"},
                 {"out of moves twice", false, true, "LevelLost"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flows.clear();
        gameOvers = 0;
        startLevel();
        EXPECT_EQ(local->MoveActionsAvailable(), 30);
        EXPECT_EQ(manager->TurnCount(), 1);
        // Three meat tiles are exactly what the objective asks for.
        if (c.meetObjectives)
            for (int i = 0; i < 3; ++i)
                local->AddToTileInventory(app::TileType::TileMeat);
        for (int i = 0; i < 30; ++i)
            move();
        // Starts after the moves, so it holds only what the end of the level logs.
        eng::LogCapture log;
        local->EndTurn();
        if (!c.meetObjectives) {
            EXPECT_EQ(count(FLOW::OUT_OF_MOVES_OPEN), 1);
            EXPECT_FALSE(manager->IsMatchEnd());
            if (c.buyExtension) {
                // Plays the part of a purchase: five more moves in the same match.
                local->ResetTurn(5);
                for (int i = 0; i < 5; ++i)
                    move();
                local->EndTurn();
            } else {
                manager->TriggerWin();  // the prompt closed without a purchase
            }
            // Still one after the extension: the second time out of moves ends the level without
            // asking again.
            EXPECT_EQ(count(FLOW::OUT_OF_MOVES_OPEN), 1);
        }
        EXPECT_TRUE(manager->IsMatchEnd());
        EXPECT_EQ(gameOvers, 1);
        EXPECT_TRUE(logged("LevelComplete"));
        EXPECT_TRUE(logged(c.result));
        // The score is 38 in all three rows, so winning or losing does not change it.
        EXPECT_TRUE(log.contains("Trying to save score: 38"));
        // The record is filed under the user of the session source. The log captured afresh above
        // shows that this row made its own save.
        const auto written = boards.record("1p-followers", "user-a");
        ASSERT_TRUE(written);
        EXPECT_EQ(written->score, 38);
        EXPECT_EQ(written->subscore, 0);
        EXPECT_FALSE(written->metadata);
        // The screen opens between 2.6 and 2.7 seconds after the end, sooner than the 3.1 allowed
        // in a two-player match.
        frames(2.6f);
        EXPECT_EQ(count(FLOW::END_GAME_OPEN), 0);
        frames(0.1f);
        EXPECT_EQ(count(FLOW::END_GAME_OPEN), 1);
    }
}

TEST_F(SinglePlayerEndTest, AFailedLeaderboardWriteIsLoggedAndTheLevelStillEnds) {
    // Only the write fails; the session is still obtained, so the error comes from the leaderboard
    // call itself.
    boards.failCalls("writeLeaderboardRecord", "server down");
    startLevel();
    eng::LogCapture log;
    for (int i = 0; i < 30; ++i)
        move();
    local->EndTurn();
    // Closes the prompt without a purchase, which ends the level and starts the write that fails.
    manager->TriggerWin();
    EXPECT_TRUE(
        log.containsPart("Score not saved: leaderboards.writeLeaderboardRecord: server down"));
    // The same 2.7 seconds as after a successful write: the failure does not hold up the end
    // screen.
    frames(2.7f);
    EXPECT_EQ(count(FLOW::END_GAME_OPEN), 1);
}

}  // namespace
}  // namespace match_test
