// The move-timer bar: time per move by kingdom, the first move's extra time,
// the time-out count per slot and a slot outside the bar.
#include "app/battle/TurnTimer.h"

#include <gtest/gtest.h>

#include "app/data/Database.h"
#include "app/data/RemoteGameplayData.h"
#include "app/data/save/PlayerData.h"
#include "app/match/PlayerManager.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"

namespace {

// Each test gets a fresh world, a timer component and a manual player whose turn is already set
// up. The player manager knows both timer and owner, so a time-out in these tests goes through the
// turn cycle as well as through the timer.
class TurnTimerTest : public ::testing::Test {
protected:
    TurnTimerTest() {
        // The flag is static and outlives a test, and SinglePlayerMovesAreNotTimed turns it on, so
        // each fixture sets it again.
        app::Main::isSinglePlayerFlow = false;
        timer = world.createObject("TurnTimer")->addComponent<app::TurnTimer>();
        owner = std::make_shared<app::Player>(app::AccountData{}, true,
                                              app::Player::PlayerControlType::Manual);
        manager.InitializePlayers(owner, nullptr, 3);
        manager.setTurnTimer(timer);
        manager.setTurnOwner(owner);
        // Three moves give the slots 0 to 2 that the tests index; a move with index 3 lies outside
        // the bar.
        owner->ResetTurn(3);
        timer->SetupTurn();
        // OnTimeout is shared by all move timers and the lambda captures this fixture, so the
        // subscription has to end with it; the destructor sees to that.
        timeouts = app::MoveTimer::OnTimeout.subscribe([this] { ++timedOut; });
    }
    ~TurnTimerTest() override { timeouts.reset(); }
    void run(float seconds) {
        // Time passes in whole frames of a sixtieth of a second, so run(2.5f) makes about 150
        // steps. Runs add up: nothing is reset between two calls.
        for (float t = 0; t < seconds; t += 1.0f / 60)
            world.step(1.0 / 60);
    }

    eng::World world;
    app::TurnTimer* timer = nullptr;
    app::PlayerManager manager;
    app::PlayerPtr owner;
    int timedOut = 0;
    eng::Subscription timeouts;
};

TEST_F(TurnTimerTest, TheTimePerMoveFollowsTheKingdom) {
    app::RemoteGameplayData tuning;
    // Kingdoms 0 and 1 get 10 seconds, 2 and 3 get 8, and 4 to 7 get 4.5, all from a default-built
    // tuning object.
    const float expected[] = {10, 10, 8, 8, 4.5f, 4.5f, 4.5f, 4.5f};
    for (int kingdom = 0; kingdom < 8; ++kingdom)
        EXPECT_FLOAT_EQ(app::TurnTimer::TimePerMoveForKingdom(tuning, kingdom), expected[kingdom])
            << kingdom;
}

TEST_F(TurnTimerTest, TheFirstMoveGetsItsExtraTimeAndEachSlotCountsItsTimeOuts) {
    // One second plus two extra ends the first move at 3. After 2.5 seconds nothing may have timed
    // out, and after 3.1 exactly one move has. Slot 1 has then used about 0.1 of its single
    // second, hence the bounds 0.8 and 1.
    timer->TimePerMove = 1;
    timer->FirstMoveExtraTime = 2;
    timer->StartMove();
    run(2.5f);
    EXPECT_EQ(timedOut, 0);
    run(0.6f);
    EXPECT_EQ(timedOut, 1);
    EXPECT_EQ(timer->Timers()[0].Timeouts(), 1);
    // The turn cycle spent the move; the next slot runs without extra time.
    EXPECT_EQ(owner->MoveActionsAvailable(), 2);
    // The test starts only the first move; the time-out itself leads on to slot 1.
    EXPECT_EQ(timer->ActiveSlot(), 1);
    EXPECT_GT(timer->Timers()[1].Remaining(), 0.8f);
    EXPECT_LE(timer->Timers()[1].Remaining(), 1);
    EXPECT_EQ(timer->Timers()[0].Timeouts(), 1) << "a time-out keeps the count";
}

// Kingdom 0's swipe and timer lessons leave the player all the time needed;
// the countdown runs in the other lessons and kingdoms.
TEST_F(TurnTimerTest, TheFirstMatchsSwipeAndTimerLessonsRunNoCountdown) {
    world.createObject("Database")->addComponent<app::Database>();
    app::Save::PlayerData* player = app::Database::PlayerData();
    ASSERT_NE(player, nullptr);
    struct Case {
        app::TUTORIAL_STEP step;
        int kingdom;
        bool counts;
    };
    // Step and kingdom decide together: GAMEPLAY_BASICS holds the countdown in kingdom 0 but not
    // in kingdom 1, and GAMEPLAY_RECIPE lets it run even in kingdom 0.
    const Case cases[] = {{app::TUTORIAL_STEP::GAMEPLAY_BASICS, 0, false},
                          {app::TUTORIAL_STEP::GAMEPLAY_TURN_TIMER, 0, false},
                          {app::TUTORIAL_STEP::GAMEPLAY_RECIPE, 0, true},
                          {app::TUTORIAL_STEP::GAMEPLAY_BASICS, 1, true}};
    for (const Case& c : cases) {
        timedOut = 0;
        player->setKingdomID(c.kingdom);
        player->setTutorialStep(c.step);
        // A case that counts uses up moves, so every case grants three again before the bar is
        // laid out.
        owner->ResetTurn(3);
        timer->SetupTurn();
        timer->TimePerMove = 1;
        timer->StartMove();
        run(3);
        // Three seconds at one second a move can hold several time-outs, so only whether one came
        // is compared.
        EXPECT_EQ(timedOut > 0, c.counts) << static_cast<int>(c.step) << " in " << c.kingdom;
    }
}

TEST_F(TurnTimerTest, AMoveBeyondTheBarIsLoggedAndOfflineEndsTheTurn) {
    for (int i = 0; i < 3; ++i)
        owner->UseMoveAction(false);
    owner->SetupTurn();
    eng::LogCapture log;
    // With no slot for index 3, StartMove logs the index and ends the owner's turn instead of
    // starting a countdown.
    timer->StartMove();
    EXPECT_TRUE(log.contains("Trying to start a move timer for an incorrect move index 3."));
    EXPECT_TRUE(log.contains("Out of moves to ending turn"));
    EXPECT_FALSE(owner->TurnActive());
}

// The bar is drawn each frame from the timers; frames where they stand
// still must not leave it behind when they move again.
TEST_F(TurnTimerTest, TheBarFollowsTheTimersAfterFramesWhereNothingMoved) {
    eng::GameObject* barObject = world.createUIObject("Bar");
    barObject->rectTransform()->setSizeDelta({600, 40});
    auto* label = world.createUIObject("MovesLeft")->addComponent<eng::Label>();
    timer->setBar({barObject->rectTransform(), label, nullptr});
    // Child n of the bar is slot n, with a Fill and a Fuse that the test does not create itself.
    // They are looked up afresh on each call, so no pointer is kept across a new layout.
    auto part = [&](int slot, const char* name) {
        return barObject->transform().child(slot)->find(name);
    };
    auto fill = [&](int slot) {
        return part(slot, "Fill")->gameObject().getComponent<eng::Image>();
    };
    auto fuseLit = [&](int slot) { return part(slot, "Fuse")->gameObject().activeSelf(); };
    run(1);  // idle: full and unlit
    EXPECT_EQ(fill(0)->fillAmount(), 1);
    EXPECT_FALSE(fuseLit(0));

    timer->TimePerMove = 2;
    timer->StartMove();
    // One of two seconds gone puts the fill near 0.5; the band from 0.4 to 0.6 leaves room for
    // frame rounding.
    run(1);
    EXPECT_LT(fill(0)->fillAmount(), 0.6f);
    EXPECT_GT(fill(0)->fillAmount(), 0.4f);
    EXPECT_TRUE(fuseLit(0));
    // Kept to show later that the fuse moved left while the fill emptied.
    const float fuseX = part(0, "Fuse")->asRect()->anchoredPosition().x;

    owner->UseMoveAction(false);  // spent: the rest drains
    run(1);
    EXPECT_EQ(fill(0)->fillAmount(), 0);
    EXPECT_FALSE(fill(0)->enabled());
    EXPECT_FALSE(fuseLit(0));
    EXPECT_LT(part(0, "Fuse")->asRect()->anchoredPosition().x, fuseX);
    // Spending a move directly starts no countdown for the next one, so slot 1 is still full a
    // second later.
    EXPECT_EQ(fill(1)->fillAmount(), 1);

    // Laid out again for a new turn, everything shows full once more.
    owner->ResetTurn(3);
    timer->SetupTurn();
    run(0.5f);
    EXPECT_EQ(fill(0)->fillAmount(), 1);
    EXPECT_TRUE(fill(0)->enabled());
    EXPECT_EQ(label->text(), "3");
    EXPECT_FALSE(label->gameObject().activeSelf()) << "a timed match hides the moves left";
}

TEST_F(TurnTimerTest, SinglePlayerMovesAreNotTimed) {
    app::Main::isSinglePlayerFlow = true;
    owner->ResetTurn(30);
    timer->SetupTurn();
    int begun = 0;
    eng::Subscription moves = app::TurnTimer::OnMoveBegun.subscribe([&begun] { ++begun; });
    timer->StartMove();
    // Announced all the same: a player moving by itself waited for it.
    EXPECT_EQ(begun, 1);
    // Longer than the 10 seconds of the slowest kingdoms in the table above, so a running
    // countdown would show. The one move used then leaves 30 - 1 = 29.
    run(12);
    EXPECT_EQ(timedOut, 0);
    owner->UseMoveAction(false);
    EXPECT_EQ(timer->MovesLeftShown(), 29);
    app::Main::isSinglePlayerFlow = false;
}

}  // namespace

namespace {

TEST(MoveTimerTest, APlayedMoveDrainsAtAnAcceleratingSpeedAndResetsTheCount) {
    app::MoveTimer timer;
    timer.Begin(10);
    timer.Tick(5);
    timer.CountTimeout();
    ASSERT_NEAR(timer.MovePercent(), 0.5f, 1e-4f);
    // Closing with false stands for a played move: the count made just before goes back to 0, and
    // the half segment left starts to drain.
    timer.Close(false);
    EXPECT_EQ(timer.Timeouts(), 0);
    EXPECT_TRUE(timer.Draining());
    int frames = 0;
    // The cap of 100 frames keeps a drain that does not finish from hanging the test. The check
    // below allows at most 15 frames, 15 / 60 = 0.25 seconds.
    while (timer.Draining() && frames < 100) {
        timer.Tick(1.0f / 60);
        ++frames;
    }
    EXPECT_TRUE(timer.Ended());
    EXPECT_EQ(timer.MovePercent(), 0);
    EXPECT_LT(frames, 16) << "half a segment goes in well under a quarter second";
}

TEST(MoveTimerTest, AFrameSkippingPastHalfwayRaisesOnlyTheWarning) {
    int halfway = 0, warning = 0;
    auto h = app::MoveTimer::OnTimerHalfway.subscribe([&] { ++halfway; });
    auto w = app::MoveTimer::OnTimerWarning.subscribe([&] { ++warning; });
    app::MoveTimer timer;
    timer.Begin(4);
    // One tick of 3.5 seconds jumps over the halfway point at 2, so only the warning is raised,
    // and the next 0.1 must not raise it again. A new Begin arms the timer afresh: 2.5 of 4
    // seconds then raises halfway.
    timer.Tick(3.5f);
    timer.Tick(0.1f);
    EXPECT_EQ(halfway, 0);
    EXPECT_EQ(warning, 1);
    timer.Begin(4);
    timer.Tick(2.5f);
    EXPECT_EQ(halfway, 1);
    // Both events are static and the lambdas refer to local counters, so they must be unsubscribed
    // before the test returns.
    h.reset();
    w.reset();
}

}  // namespace
