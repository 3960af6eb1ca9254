/*
 * Checks the results root that follows a single-player level: which player it reports, how the
 * avatar is staged and dropped in, and which truck packages it lets go. The fixture sets up a
 * fresh local player and a gameplay root before any results root is built, and the results take
 * their match from these. RecordingResults1p replaces the package handling with a record of ids,
 * so no packages are needed on disk. A test that builds several results roots destroys each one
 * before the next.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/singleplayer/ScreenSinglePlayerTransition.h"
#include "app/states/GameStateGameplayKinds.h"
#include "app/states/GameStateResults.h"
#include "app/states/ResultsFixture.h"
#include "engine/log.h"

namespace {

using app::GameStateResults1p;
using app::PlayerSpine;

class RecordingResults1p : public GameStateResults1p {
public:
    // Static, so that the ids can still be read after the root that recorded them is destroyed;
    // the fixture's constructor empties it for each test.
    static inline std::set<int> dropped;

protected:
    // With every package counted as loaded, the truck's id alone decides whether it is dropped.
    bool truckPackageLoaded(const app::TruckData&) const override { return true; }
    void unloadTruckPackage(const app::TruckData& truck) override { dropped.insert(truck.id); }
};

class Results1pTest : public states_test::ResultsFixture {
public:
    Results1pTest() {
        RecordingResults1p::dropped.clear();
        app::ScreenSinglePlayerTransition::LocalPlayer = std::make_shared<app::Player>();
        gameplay = buildRoot<app::GameStateGameplay1p>();
    }
    app::Player& local() { return *app::ScreenSinglePlayerTransition::LocalPlayer; }
    RecordingResults1p* results(eng::AnimationCurve curve = {}) {
        return buildResults<RecordingResults1p>([&](GameStateResults1p& r) {
            r.playerTruckParent = localParent;
            r.playerCurve = curve;
        });
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    app::GameStateGameplay1p* gameplay = nullptr;
};

TEST_F(Results1pTest, AfterALevelThereIsNoOpponentAndNoTutorial) {
    local().AccountData().PlayerData.OutfitID = 4;
    GameStateResults1p* root = results();
    root->Initialize();
    EXPECT_EQ(app::Main::PlayerMode, app::PlayerMode::SinglePlayer);
    EXPECT_EQ(root->LocalPlayer().get(), &local());
    EXPECT_EQ(root->OtherPlayer(), nullptr);
    EXPECT_FALSE(root->IsTutorial());
    ASSERT_NE(root->localPlayerAvatar, nullptr);
    EXPECT_EQ(root->localPlayerAvatar->look().OutfitID, 4);
}

// The avatar is left out on purpose here, so its absence must not be reported, yet the player and
// the outcome are still known.
TEST_F(Results1pTest, ASceneWithoutAStageStagesNothingAndLogsNothing) {
    local().setDidWin(true);
    eng::LogCapture log;
    GameStateResults1p* root =
        buildResults<RecordingResults1p>([](GameStateResults1p& r) { r.showsStage = false; });
    root->Initialize();
    frames(3);
    EXPECT_EQ(root->LocalPlayer().get(), &local());
    EXPECT_TRUE(root->PlayerWonThisMatch());
    EXPECT_EQ(root->localPlayerAvatar, nullptr);
    for (const auto& line : log.lines())
        ADD_FAILURE() << "logged: " << line.text;
}

TEST_F(Results1pTest, TheAvatarCheersOnlyWhenTheObjectivesWereMet) {
    struct Case {
        float objectiveLeft;
        const char* animation;
    };
    // The number is what is left of the objective: 0 means it was met and brings the cheer, 10
    // means it was missed and brings the clap.
    const Case cases[] = {{0, PlayerSpine::kWinCheer}, {10, PlayerSpine::kLoseClap}};
    for (const Case& c : cases) {
        local().Score().AddSinglePlayerObjective(app::SinglePlayerObjectiveType::GetLikes,
                                                 c.objectiveLeft);
        GameStateResults1p* root = results();
        root->Initialize();
        EXPECT_EQ(root->localPlayerAvatar->animation(), c.animation) << c.objectiveLeft;
        world.destroyImmediate(&root->gameObject());
    }
}

TEST_F(Results1pTest, TheAvatarDropsInToWhereItStands) {
    GameStateResults1p* root = results(eng::AnimationCurve::linear(0, 0, 1, 1));
    eng::Transform& avatar = root->localPlayerAvatar->transform();
    // The avatar already exists when results returns, and its height is read before any frame has
    // moved it.
    const eng::Vec3 firstStep = avatar.localPosition();
    frames(90);
    const eng::Vec3 rest = avatar.localPosition();
    EXPECT_FLOAT_EQ(rest.z, 500.0f);
    // The start lies one drop height above the resting place; the tolerance of 1 leaves room for
    // rounding.
    EXPECT_NEAR(firstStep.y - rest.y, GameStateResults1p::kDropHeight, 1.0f);
}

TEST_F(Results1pTest, AnOvershootingCurveOvershoots) {
    GameStateResults1p* plain = results(eng::AnimationCurve::linear(0, 0, 1, 1));
    frames(90);
    const float restY = plain->localPlayerAvatar->transform().localPosition().y;
    world.destroyImmediate(&plain->gameObject());
    // The curve ends at 1.5 instead of 1, so the avatar travels one and a half drop heights and
    // stops half a drop height below the resting place measured first.
    GameStateResults1p* root = results(eng::AnimationCurve::linear(0, 0, 1, 1.5f));
    frames(90);
    EXPECT_NEAR(root->localPlayerAvatar->transform().localPosition().y,
                restY - 0.5f * GameStateResults1p::kDropHeight, 1.0f);
}

TEST_F(Results1pTest, LeavingDropsOnlyTrucksAboveOneHundred) {
    // The limit itself is kept: 100 stays, while 101 and 102 are dropped.
    for (int id : {0, 5, 100, 101, 102})
        addTruck(id);
    GameStateResults1p* root = results();
    world.destroyImmediate(&root->gameObject());
    EXPECT_EQ(RecordingResults1p::dropped, (std::set<int>{101, 102}));
}

}  // namespace
