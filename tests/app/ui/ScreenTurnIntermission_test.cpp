// The screen between turns: it holds the board's input, records the coin
// toss on the first turn and begins the turn when it closes.
#include "app/ui/ScreenTurnIntermission.h"

#include <gtest/gtest.h>

#include "engine/object.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/grid/level/LevelData.h"
#include "app/match/LevelManager.h"
#include "app/match/MatchContext.h"
#include "app/match/PlayerManager.h"
#include "app/network/NetworkHub.h"
#include "app/shell/FlowWorld.h"
#include "app/shell/Main.h"
#include "app/ui/ingame/ScreenLoading.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/label.h"
#include "engine/world.h"

namespace {

// A match on its first turn with the local player to move, and a hub whose outgoing messages are
// kept as op codes only. Tests set the hub's state and the turn before they open the screen, then
// step the world and ask the player manager whether the turn has begun.
class ScreenTurnIntermissionTest : public ::testing::Test {
protected:
    ScreenTurnIntermissionTest() {
        // The screen finds the match's players through the world's match.
        context.Attach();
        context.players = &manager;
        hub = world.createObject("Hub")->addComponent<app::NetworkHub>();
        hub->sendMatchState = [this](std::int32_t op, const std::string&) { sent.push_back(op); };
        local = std::make_shared<app::Player>(true);
        other = std::make_shared<app::Player>(false);
        manager.InitializePlayers(local, other, 3);
        manager.setTurnOwner(local);
        manager.setTurnCount(1);
    }
    // The bare screen without its look, which simply stays for half a second. The tests run 0.1 s
    // to look before that time is up and 0.7 s to look after it.
    app::ScreenTurnIntermission* open() {
        auto* screen =
            world.createObject("Intermission")->addComponent<app::ScreenTurnIntermission>();
        screen->DisplaySeconds = 0.5f;
        return screen;
    }
    // The screen as the game opens it: its look built before it wakes.
    app::ScreenTurnIntermission* openWithLook() {
        eng::GameObject* object = world.createObject("Intermission");
        object->setActive(false);
        auto* screen = object->addComponent<app::ScreenTurnIntermission>();
        screen->withLook = true;
        object->setActive(true);
        return screen;
    }
    // Steps whole frames until the given time is reached, so even a very short time gives one
    // frame.
    void run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60)
            world.step(1.0 / 60);
    }

    eng::World world;
    app::MatchContext context{world};
    app::NetworkHub* hub = nullptr;
    app::PlayerManager manager;
    app::PlayerPtr local, other;
    std::vector<std::int32_t> sent;
};

TEST_F(ScreenTurnIntermissionTest, OfflineItClosesAfterItsTimeAndBeginsTheTurn) {
    hub->IsEnabled = false;
    auto* screen = open();
    run(0.1f);
    // The toss goes to whoever owns the first turn, and it is recorded while the screen is still
    // up. The turn itself begins only after the half second.
    EXPECT_TRUE(manager.LocalPlayerWonCoinToss);
    EXPECT_FALSE(manager.IsCurrentTurnActive());
    run(0.5f);
    EXPECT_TRUE(manager.IsCurrentTurnActive());
    // Offline there is nobody to tell, so no TURN_READY goes out.
    EXPECT_TRUE(sent.empty());
    (void)screen;
}

TEST_F(ScreenTurnIntermissionTest, OnlineItWaitsForTheOtherPhonesTurnReady) {
    hub->IsEnabled = true;
    hub->State = app::NetworkHubState::BothConnected;
    open();
    // The signal goes out as the screen opens, before any frame has run.
    EXPECT_EQ(sent, std::vector<std::int32_t>{app::OpCode::TURN_READY});
    run(1);
    // A full second is twice the display time, so it is the missing signal that holds the turn
    // back.
    EXPECT_FALSE(manager.IsCurrentTurnActive());
    hub->ReceiveMatchState(app::OpCode::TURN_READY, "");
    run(0.1f);
    EXPECT_TRUE(manager.IsCurrentTurnActive());
}

// The first online turn says over the board that the other phone is awaited;
// the panel goes with the screen. Later turns and offline matches open none.
TEST_F(ScreenTurnIntermissionTest, TheFirstOnlineTurnShowsTheWaitingPanelUntilTheOtherIsReady) {
    // The panel needs both an online match and the first turn; each of the other two cases changes
    // one of these.
    struct Case {
        const char* name;
        bool online;
        int turn;
        bool panel;
    } cases[] = {{"online, first turn", true, 1, true},
                 {"online, later turn", true, 2, false},
                 {"offline, first turn", false, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<app::FLOW> flows;
        auto watch = app::ConstantsEvent::eventFlow.subscribe(
            [&flows](app::FLOW flow, app::GameStateEnum) { flows.push_back(flow); });
        hub->IsEnabled = c.online;
        hub->State = c.online ? app::NetworkHubState::BothConnected : app::NetworkHubState::Idle;
        manager.setTurnCount(c.turn);
        // The message is static, so one left by an earlier case could pass for this one's.
        app::ScreenLoading::Message.reset();
        // A closed screen may already be gone.
        const eng::Ref<app::ScreenTurnIntermission> shown(open());
        // Past the display time: the online screens now wait for the signal, and the offline one
        // has closed by itself.
        run(0.7f);
        const auto opened = std::count(flows.begin(), flows.end(), app::FLOW::LOADING_OPEN);
        EXPECT_EQ(opened, c.panel ? 1 : 0);
        if (c.panel) {
            EXPECT_EQ(app::ScreenLoading::Message,
                      app::I18n::GetString("waiting_on_player_message"));
            // The panel must stay up for as long as the other phone is awaited.
            EXPECT_EQ(std::count(flows.begin(), flows.end(), app::FLOW::LOADING_CLOSE), 0);
        }
        if (c.online) hub->ReceiveMatchState(app::OpCode::TURN_READY, "");
        run(0.1f);
        EXPECT_TRUE(!shown || shown->closed());
        // Compared with the number of opens, so a case without a panel must not raise a close
        // either.
        EXPECT_EQ(std::count(flows.begin(), flows.end(), app::FLOW::LOADING_CLOSE), opened)
            << "the panel closes with the screen";
        // A screen that is still there is removed and the world stepped, so that the next case
        // starts without it.
        if (shown) world.destroy(&shown->gameObject());
        run(0.05f);
    }
}

TEST_F(ScreenTurnIntermissionTest, TheOtherPhonesReadyBeforeThisScreenOpensStillStartsTheTurn) {
    hub->IsEnabled = true;
    hub->State = app::NetworkHubState::BothConnected;
    // The faster phone's signal comes while this one still hands over.
    hub->ReceiveMatchState(app::OpCode::TURN_READY, "");
    // The hub remembers the early signal, so the screen need not be there to receive it.
    open();
    run(0.7f);
    EXPECT_TRUE(manager.IsCurrentTurnActive()) << "no phone waits for a signal already counted";
}

TEST_F(ScreenTurnIntermissionTest, WithTheOtherPhoneGoneItsOwnReadyStartsTheTurn) {
    hub->IsEnabled = true;
    hub->State = app::NetworkHubState::OtherDisconnected;
    // An AI has taken the other player's place, so no signal will come from that side. The screen
    // still sends its own.
    hub->InjectedAI = true;
    open();
    run(0.7f);
    EXPECT_EQ(sent, std::vector<std::int32_t>{app::OpCode::TURN_READY});
    EXPECT_TRUE(manager.IsCurrentTurnActive());
}

TEST_F(ScreenTurnIntermissionTest, ATutorialHandOverLeavesTheTurnToThePopup) {
    hub->IsEnabled = false;
    manager.setTurnCount(2);
    manager.setTurnOwner(other);
    auto* screen = open();
    // Set after the screen opens but before its first frame. The screen then closes on time as
    // usual but leaves the turn inactive, since the lesson's popup is to begin it.
    screen->HandsOverToTutorial = true;
    run(1);
    EXPECT_FALSE(world.findComponent<app::ScreenTurnIntermission>()) << "closed";
    EXPECT_FALSE(manager.IsCurrentTurnActive());
    EXPECT_FALSE(manager.LocalPlayerWonCoinToss) << "only the first turn records the toss";
}

// Goes the whole way from the flow event to the started turn, with the screen's real assets
// instead of one built by hand.
TEST(ScreenTurnIntermissionFlowTest, TheFlowOpensTheShippedScreenWhichBeginsTheTurn) {
    test::FlowWorld w;
    // QG_ASSETS names the assets folder; without it, the one under the working directory is used.
    const char* env = std::getenv("QG_ASSETS");
    const std::filesystem::path shipped =
        std::filesystem::path(env ? env : "assets") / "AssetBundles/screens/turnintermissionscreen";
    const auto folder = w.dir.path() / "AssetBundles/screens/turnintermissionscreen";
    // Copying without an overwrite option fails on files that already exist, so the old folder
    // goes first.
    std::filesystem::remove_all(folder);
    std::filesystem::copy(shipped, folder, std::filesystem::copy_options::recursive);
    app::PlayerManager manager;
    app::MatchContext context{w.world};
    // The match has to be in place before the flow is raised, because the screen looks up its
    // players through the world.
    context.Attach();
    context.players = &manager;
    auto local = std::make_shared<app::Player>(true);
    manager.InitializePlayers(local, std::make_shared<app::Player>(false), 3);
    manager.setTurnOwner(local);
    app::ConstantsEvent::dispatchFlow(app::FLOW::TURN_INTERMISSION_OPEN);
    // Enough for the screen to open, but too early for the turn to begin.
    w.frames(2);
    ASSERT_TRUE(w.world.findComponent<app::ScreenTurnIntermission>());
    EXPECT_FALSE(manager.IsCurrentTurnActive());
    // The banner's slide in, three countdown steps and the slide out.
    w.frames(200);
    EXPECT_TRUE(manager.IsCurrentTurnActive());
    EXPECT_FALSE(w.world.findComponent<app::ScreenTurnIntermission>());
}

TEST_F(ScreenTurnIntermissionTest, TheFirstTurnTossesTheCoinThenCountsDownThreeTwoOne) {
    hub->IsEnabled = false;
    // The other player owns the first turn, so the local player must have lost the toss.
    manager.setTurnOwner(other);
    // Wired before it wakes, as the shipped template does.
    auto* screen = openWithLook();
    run(0.1f);
    EXPECT_EQ(screen->phase(), app::ScreenTurnIntermission::Phase::CoinToss);
    EXPECT_FALSE(manager.LocalPlayerWonCoinToss) << "the computer starts";
    std::vector<int> shown;
    // Runs frame by frame until the screen closes or waits, noting what the countdown shows.
    while (screen->phase() != app::ScreenTurnIntermission::Phase::Closed &&
           screen->phase() != app::ScreenTurnIntermission::Phase::Waiting && shown.size() < 600) {
        // Keeps a value only when it differs from the last one, so the many frames of each step
        // leave one entry and the list reads 3, 2, 1, 0.
        if (shown.empty() || shown.back() != screen->countdownShown())
            shown.push_back(screen->countdownShown());
        run(1.0f / 60);
    }
    EXPECT_EQ(shown, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(screen->turnText(), app::I18n::GetString("turninter_opponent_turn"));
    run(0.1f);  // closes, and is gone
    EXPECT_TRUE(manager.IsCurrentTurnActive());
}

TEST_F(ScreenTurnIntermissionTest, ACampaignLevelShowsItsZoneWithoutACountdown) {
    hub->IsEnabled = false;
    app::Main::isSinglePlayerFlow = true;
    auto* screen = openWithLook();
    run(0.05f);
    EXPECT_EQ(screen->phase(), app::ScreenTurnIntermission::Phase::Objectives);
    // That makes 2.55 s in all, short of the zone's three seconds; the next run brings it to 3.55
    // s and past them.
    run(2.5f);
    EXPECT_FALSE(manager.IsCurrentTurnActive()) << "three seconds of zone";
    run(1.0f);
    EXPECT_TRUE(manager.IsCurrentTurnActive());
    // The campaign flag is static, so it is put back for the tests that follow.
    app::Main::isSinglePlayerFlow = false;
}

// The hub starts enabled; a campaign level reached without the online
// path clearing it waited for a turn-ready no phone sends.
TEST_F(ScreenTurnIntermissionTest, ACampaignLevelNeverWaitsForAnotherPhone) {
    hub->IsEnabled = true;
    // The same hub state as in the online tests, in which the screen would wait. Only the campaign
    // flag differs, and it alone must keep the screen from sending or waiting.
    hub->State = app::NetworkHubState::BothConnected;
    app::Main::isSinglePlayerFlow = true;
    open();
    run(0.7f);
    app::Main::isSinglePlayerFlow = false;
    EXPECT_TRUE(manager.IsCurrentTurnActive()) << "the level hung on the intermission";
    EXPECT_TRUE(sent.empty()) << "a campaign level told a server it was ready";
}

// A campaign level's first turn lists what the level asks, one row per
// objective but the move limit.
TEST_F(ScreenTurnIntermissionTest, ACampaignLevelListsItsObjectives) {
    using O = app::SinglePlayerObjectiveType;
    auto* levels = world.createObject("Levels")->addComponent<app::LevelManager>();
    auto level = std::make_shared<app::Grid::LevelData>();
    // Of these arguments the test relies on the objectives: 300 likes, a limit of 20 moves and 12
    // meat.
    level->LevelCreatorSetAllData(0, 0, 500, 1.0f, {}, 7, 7, {}, {}, 0, 0, 0, 0, {},
                                  {{O::GetLikes, 300}, {O::MoveLimit, 20}, {O::MatchMeat, 12}});
    levels->setLunchBreakLevels(0, {level});
    // Zone 1 stands for the first level of the list, so it is set before the load that reads it.
    app::ConstantsApp::singlePlayerZoneId = 1;
    levels->Load1PLevelData(0);
    hub->IsEnabled = false;
    app::Main::isSinglePlayerFlow = true;
    auto* screen = openWithLook();
    run(0.05f);
    // Reset before the assertions, because a failing ASSERT_NE leaves the test at once and would
    // keep the flag on.
    app::Main::isSinglePlayerFlow = false;
    eng::GameObject* rows = screen->objectiveRows();
    ASSERT_NE(rows, nullptr);
    EXPECT_TRUE(rows->activeInHierarchy());
    std::vector<std::string> counts;
    // Takes the label text of the rows named Objective and passes over other children. The limit
    // of 20 must not appear, which leaves 300 and 12 in the order the level lists them.
    for (eng::Transform* row : rows->transform().children())
        if (auto* label = row->gameObject().getComponentInChildren<eng::Label>();
            label && row->gameObject().name() == "Objective")
            counts.push_back(label->text());
    EXPECT_EQ(counts, (std::vector<std::string>{"300", "12"}));
}

TEST_F(ScreenTurnIntermissionTest, LaterTurnsSkipTheCoin) {
    hub->IsEnabled = false;
    manager.setTurnCount(2);
    auto* screen = openWithLook();
    run(0.05f);
    // With the coin toss left out, the banner's slide in is the first phase.
    EXPECT_EQ(screen->phase(), app::ScreenTurnIntermission::Phase::BannerIn);
    run(2.5f);
    EXPECT_TRUE(manager.IsCurrentTurnActive());
}

}  // namespace

namespace {

// The lessons that take the turn from the intermission: kingdom 0's swipe on
// the first turn and recipe on a later one, the first turn of kingdoms 2
// and 4; each only with the local player to move.
TEST(ScreenTurnIntermissionTutorialRule, WhichLessonTakesTheTurn) {
    using app::TUTORIAL_STEP;
    struct Case {
        TUTORIAL_STEP step;
        int kingdom, turn;
        bool local, takes;
    };
    // Each row that expects false differs in one value from a row that expects true: the player to
    // move, the turn, the kingdom or the step. A failure therefore points at the condition that
    // broke.
    const Case cases[] = {
        {TUTORIAL_STEP::GAMEPLAY_BASICS, 0, 1, true, true},
        {TUTORIAL_STEP::GAMEPLAY_BASICS, 0, 1, false, false},
        {TUTORIAL_STEP::GAMEPLAY_BASICS, 0, 3, true, false},
        {TUTORIAL_STEP::GAMEPLAY_RECIPE, 0, 1, true, false},
        {TUTORIAL_STEP::GAMEPLAY_RECIPE, 0, 3, true, true},
        {TUTORIAL_STEP::GAMEPLAY_RECIPE, 1, 3, true, false},
        {TUTORIAL_STEP::KINGDOM_2_TUTORIAL, 2, 1, true, true},
        {TUTORIAL_STEP::KINGDOM_2_TUTORIAL, 4, 1, true, false},
        {TUTORIAL_STEP::KINGDOM_4_TUTORIAL, 4, 1, true, true},
        {TUTORIAL_STEP::FTUE_REWARD_CHECKPOINT_1, 0, 1, true, false},
    };
    // The rule depends on its four arguments alone, so no world or screen is needed.
    for (const Case& c : cases)
        EXPECT_EQ(
            app::ScreenTurnIntermission::TutorialTakesTurn(c.step, c.kingdom, c.turn, c.local),
            c.takes)
            << static_cast<int>(c.step) << " kingdom " << c.kingdom << " turn " << c.turn;
}

}  // namespace
