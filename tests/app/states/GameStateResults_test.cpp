/*
 * Checks the steps that the kinds of results root share: taking and giving up the single place,
 * refusing to start without a match, moving an object over time, and making an avatar.
 * ProbeResults opens the inherited steps to the tests, which call them directly, without a
 * gameplay root or a finished match.
 */
#include "app/states/GameStateResults.h"

#include <gtest/gtest.h>

#include "app/avatar/PlayerSpine.h"
#include "app/states/ResultsFixture.h"
#include "engine/log.h"

namespace {

using app::GameStateResults;
using app::GameStateResultsPvp;

// Reaches the shared results steps: the avatar and the position tween.
class ProbeResults : public GameStateResultsPvp {
public:
    using GameStateResults::createAvatar;
    using GameStateResults::tweenPosition;
};

class ResultsTest : public states_test::ResultsFixture {
public:
    ProbeResults* probe() {
        return buildResults<ProbeResults>([](GameStateResultsPvp&) {});
    }
};

TEST_F(ResultsTest, ARootRecordsResultsOverTheGameplayKindAndASecondStaysOut) {
    app::Main::GameStateEnum = app::GameStateEnum::Gameplay;
    GameStateResults* first = probe();
    EXPECT_EQ(GameStateResults::Instance(), first);
    EXPECT_EQ(app::Main::GameStateEnum, app::GameStateEnum::Results);
    EXPECT_EQ(app::Main::PreviousGameStateEnum, app::GameStateEnum::Gameplay);
    EXPECT_EQ(app::Main::PlayerMode, app::PlayerMode::Pvp);
    eng::LogCapture log;
    GameStateResults* second = probe();
    EXPECT_TRUE(log.contains(app::kOnlyOneRootMessage));
    EXPECT_EQ(GameStateResults::Instance(), first);
    // A refused root must not empty the place as it goes; only the root that holds it may do that.
    world.destroyImmediate(&second->gameObject());
    EXPECT_EQ(GameStateResults::Instance(), first);
    world.destroyImmediate(&first->gameObject());
    EXPECT_EQ(GameStateResults::Instance(), nullptr);
}

TEST_F(ResultsTest, AnInitializeWithoutAFinishedMatchIsLoggedAndChangesNothing) {
    ProbeResults* root = probe();
    eng::LogCapture log;
    // No gameplay root was built, so there is no match to take over and the player stays null.
    root->Initialize();
    EXPECT_TRUE(log.containsPart("No finished match"));
    EXPECT_EQ(root->LocalPlayer(), nullptr);
}

TEST_F(ResultsTest, TheTweenMovesOnGameTimeAndCallsBackAtTheEnd) {
    ProbeResults* root = probe();
    eng::GameObject* object = world.createObject("Moved");
    object->transform().setLocalPosition({0, 100, 7});
    // Starts inactive to show that starting the tween switches the object on.
    object->setActive(false);
    int done = 0;
    root->startRoutine(root->tweenPosition(object, {40, 0}, 0.5f, nullptr, [&] { ++done; }));
    EXPECT_TRUE(object->activeSelf());
    // Ten frames of 0.1 make a full second, twice the tween's 0.5, so a callback repeated after
    // the end would push the count above 1.
    for (int i = 0; i < 10; ++i)
        frame(0.1);
    EXPECT_EQ(done, 1);
    // The target gives only x and y. The depth doesn't keep its old 7 but becomes 500.
    EXPECT_EQ(object->transform().localPosition(), (eng::Vec3{40, 0, 500}));
}

TEST_F(ResultsTest, AStagedAvatarIsDrawnWithTheSharedRig) {
    ProbeResults* root = probe();
    ASSERT_NE(app::AvatarPackages::AvatarRig(), nullptr);
    app::PlayerSpine* avatar = root->createAvatar(localParent, {0, 0});
    ASSERT_NE(avatar, nullptr);
    EXPECT_TRUE(avatar->HasRig());
}

TEST_F(ResultsTest, WithoutTheAvatarTemplateNoAvatarIsMade) {
    ProbeResults* root = probe();
    // Takes away the shared template after the root is built, so createAvatar must log the lack
    // and return null.
    app::AvatarPackages::UnloadAvatarDataAssetBundle();
    eng::LogCapture log;
    EXPECT_EQ(root->createAvatar(localParent, {0, 0}), nullptr);
    EXPECT_TRUE(log.containsPart("No avatar template"));
}

}  // namespace
