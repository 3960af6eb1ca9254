/*
 * Builds the PvP, tutorial and single-player match roots and checks what each takes over on
 * creation and starts in its first frame. Players and the move limit reach a root through statics
 * of the screen before it, so a test sets these before it builds the root. Controllers and score
 * handlers write into one shared list, calls(), which makes their order testable. The hub's awake
 * counter shows whether a root reported itself.
 */
#include "app/states/GameStateGameplayKinds.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/states/GameStateResults.h"
#include "app/states/StatesFixture.h"
#include "engine/log.h"

namespace {

using app::GameStateGameplay1p;
using app::GameStateGameplayPvp;
using app::GameStateGameplayTutorial;
using app::Main;
using app::NetworkHubState;
using app::PlayerManager;
using app::ScreenPvpMatchmaking;
using states_test::calls;
using Steps = std::vector<std::string>;

// A PvP root whose application root holds a rejoin snapshot.
class PvpWithSnapshot : public GameStateGameplayPvp {
public:
    // Static because the root asks for the snapshot while it is being created, before a test has
    // the object in hand. The fixture's destructor clears it, so that no later test starts with a
    // rejoin.
    static inline std::optional<app::FullStateData> snapshot;

protected:
    const app::FullStateData* heldSnapshot() const override {
        return snapshot ? &*snapshot : nullptr;
    }
};

// Sets the win after the base class has run its own creation step, so that step cannot overwrite
// it.
class ResultsWon : public app::GameStateResultsPvp {
public:
    void awake() override {
        app::GameStateResultsPvp::awake();
        playerWonThisMatch_ = true;
    }
};

class GameplayKindsTest : public states_test::StatesFixture {
public:
    GameplayKindsTest() {
        // New players for each test, made before any root exists. Their score handlers write into
        // the same list as the controllers, so a refresh shows up in its place among the starts.
        ScreenPvpMatchmaking::LocalPlayer = std::make_shared<app::Player>();
        ScreenPvpMatchmaking::OtherPlayer = std::make_shared<app::Player>();
        ScreenPvpMatchmaking::LocalPlayer->Score().OnTotalUpdate.add(
            [](float) { calls().push_back("local score"); });
        ScreenPvpMatchmaking::OtherPlayer->Score().OnTotalUpdate.add(
            [](float) { calls().push_back("other score"); });
    }
    ~GameplayKindsTest() override { PvpWithSnapshot::snapshot.reset(); }
};

// One row of the table: what is true before the root is created, then the origin its player
// manager must report.
struct PvpSetUp {
    const char* name;
    bool snapshotHeld;
    bool reconnectUsingAI;
    std::optional<NetworkHubState> hub;  // none: no online hub at all
    PlayerManager::Origin origin;
};

class PvpSetUpTest : public GameplayKindsTest, public ::testing::WithParamInterface<PvpSetUp> {};

TEST_P(PvpSetUpTest, PlayersComeFromTheRightPlace) {
    const PvpSetUp& c = GetParam();
    // All inputs are in place before buildRoot, because the manager is chosen during creation; no
    // frame runs in this test.
    if (c.snapshotHeld) PvpWithSnapshot::snapshot = app::FullStateData{};
    Main::ReconnectUsingAI = c.reconnectUsingAI;
    app::NetworkHub* hub = c.hub ? addNetworkHub(*c.hub) : nullptr;

    auto* root = buildRoot<PvpWithSnapshot>();

    PlayerManager* manager = root->PlayerManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->origin(), c.origin);
    EXPECT_EQ(manager->TurnTimer(), root->turnTimer);
    EXPECT_EQ(manager->MoveActionsPerTurn(), 3);
    // Only this origin takes the matchmaking players over as they are, so only here are the same
    // objects expected.
    if (c.origin == PlayerManager::Origin::Players) {
        EXPECT_EQ(manager->LocalPlayer(), ScreenPvpMatchmaking::LocalPlayer);
        EXPECT_EQ(manager->OtherPlayer(), ScreenPvpMatchmaking::OtherPlayer);
    }
    // The hub is told once on creation, whichever origin was chosen.
    if (hub) {
        EXPECT_EQ(hub->gameplayAwakeCalls(), 1);
    }
    // The request for an AI is used up by the rejoin. Left set, it would also steer the next match
    // that holds a snapshot.
    if (c.origin == PlayerManager::Origin::AIReconnect) {
        EXPECT_FALSE(Main::ReconnectUsingAI);
    }
}

using Origin = PlayerManager::Origin;
// Without a snapshot the matchmaking players are used, even if an AI was asked for. With one, the
// AI flag wins over the hub's state: Rebuilding gives AIReconnect with the flag and Reconnect
// without it. The remaining hub states, or no hub, fall back to Players. Names become test names,
// so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, PvpSetUpTest,
    ::testing::Values(
        PvpSetUp{"NoSnapshot", false, false, NetworkHubState::Rebuilding, Origin::Players},
        PvpSetUp{"NoSnapshotButAIAsked", false, true, NetworkHubState::Idle, Origin::Players},
        PvpSetUp{"SnapshotWithAI", true, true, NetworkHubState::Rebuilding, Origin::AIReconnect},
        PvpSetUp{"SnapshotRebuilding", true, false, NetworkHubState::Rebuilding, Origin::Reconnect},
        PvpSetUp{"SnapshotReconnecting", true, false, NetworkHubState::Reconnecting,
                 Origin::Players},
        PvpSetUp{"SnapshotOtherRebuilding", true, false, NetworkHubState::OtherRebuilding,
                 Origin::Players},
        PvpSetUp{"SnapshotNoHub", true, false, std::nullopt, Origin::Players}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameplayKindsTest, PvpFirstFrameStartsTheControllersThenRefreshesBothScores) {
    auto* hub = addNetworkHub(NetworkHubState::BothConnected);
    buildRoot<GameStateGameplayPvp>();
    // Creation alone starts nothing; all five entries below come from the first frame.
    EXPECT_TRUE(calls().empty());
    frame();
    EXPECT_EQ(calls(), (Steps{"recipes", "battle", "meter", "local score", "other score"}));
    EXPECT_EQ(hub->gameplayAwakeCalls(), 1);
}

TEST_F(GameplayKindsTest, PvpWithoutAnOnlineHubWarnsOfNothing) {
    // Opened before the root is built, so it covers creation as well as the first frame.
    eng::LogCapture log;
    buildRoot<GameStateGameplayPvp>();
    frame();
    for (const auto& line : log.lines())
        EXPECT_LT(line.level, eng::LogLevel::Warning) << line.text;
}

TEST_F(GameplayKindsTest, TutorialNeitherTellsTheOnlineHubNorRefreshesTheScores) {
    auto* hub = addNetworkHub(NetworkHubState::BothConnected);
    auto* root = buildRoot<GameStateGameplayTutorial>();
    frame();
    // The same controllers as in PvP, but without the two score entries after them.
    EXPECT_EQ(calls(), (Steps{"recipes", "battle", "meter"}));
    EXPECT_EQ(hub->gameplayAwakeCalls(), 0);
    EXPECT_EQ(root->PlayerManager()->LocalPlayer(), ScreenPvpMatchmaking::LocalPlayer);
    EXPECT_EQ(root->PlayerManager()->MoveActionsPerTurn(), 3);
    EXPECT_EQ(root->PlayerManager()->TurnTimer(), root->turnTimer);
}

TEST_F(GameplayKindsTest, SinglePlayerPlaysTheIntrosPlayerAloneWithItsMoveLimit) {
    // The intro screen's statics are read by the root, so they are set first. The limit of 22 has
    // to arrive as the moves per turn, in place of the 3 used by the other two kinds.
    app::ScreenSinglePlayerTransition::LocalPlayer = std::make_shared<app::Player>();
    app::ScreenSinglePlayerTransition::MoveLimit = 22;
    auto* root = buildRoot<GameStateGameplay1p>();
    frame();
    EXPECT_EQ(calls(), (Steps{"recipes", "battle", "objectives"}));
    EXPECT_EQ(root->PlayerManager()->LocalPlayer(), app::ScreenSinglePlayerTransition::LocalPlayer);
    // Nobody plays against the single player, so code using OtherPlayer has to expect null.
    EXPECT_EQ(root->PlayerManager()->OtherPlayer(), nullptr);
    EXPECT_EQ(root->PlayerManager()->MoveActionsPerTurn(), 22);
}

TEST_F(GameplayKindsTest, RematchTakesTheResultAndClearsBothScores) {
    // The results root has to exist before the rematch is set up, since the previous winner is
    // read from it.
    buildRoot<ResultsWon>("Results");
    auto* root = buildRoot<GameStateGameplayPvp>();
    // Totals of 300 and 120 make the clearing visible; with new players both would be 0 anyway.
    ScreenPvpMatchmaking::LocalPlayer->Score().Add(300);
    ScreenPvpMatchmaking::OtherPlayer->Score().Add(120);
    root->InitializeFromRematch();
    EXPECT_TRUE(root->IsRematch());
    EXPECT_TRUE(root->PlayerWonPreviousMatch());
    EXPECT_EQ(ScreenPvpMatchmaking::LocalPlayer->Score().Total(), 0);
    EXPECT_EQ(ScreenPvpMatchmaking::OtherPlayer->Score().Total(), 0);
}

TEST_F(GameplayKindsTest, MissingSceneContentIsSkippedWithAWarning) {
    eng::GameObject* object = world.createObject("Bare");
    // Added directly and not through buildRoot, so the fields that buildRoot would fill stay null.
    // The missing turn timer is passed on to the manager as null.
    auto* root = object->addComponent<GameStateGameplayPvp>();  // nothing wired, no online hub
    eng::LogCapture log;
    frame();
    EXPECT_TRUE(log.contains("[GameStateGameplayPvp](Start) No RecipeManager in the scene"));
    EXPECT_TRUE(log.contains("[GameStateGameplayPvp](Start) No LikeMeter in the scene"));
    EXPECT_EQ(root->PlayerManager()->TurnTimer(), nullptr);
}

}  // namespace
