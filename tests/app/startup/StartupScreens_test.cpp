// The game from launch to the hub, headless, with the shipped assets: the
// logos, the start-up screen, a scripted tap on Play, the sign-in, the load
// and the hub scene.
#include "app/startup/StartupScreens.h"

#include <gtest/gtest.h>

#include "app/common/ScreenAssets.h"
#include "app/common/TransitionManager.h"
#include "app/shell/SceneCatalog.h"
#include "app/startup/StartupFixture.h"
#include "app/states/GameStateHub.h"
#include "engine/backend/input_script.h"
#include "engine/backend/script_runner.h"
#include "engine/scene.h"
#include "platform/remote_settings/InProcessRemoteSettings.h"
#include "platform/storage/InProcessGameStorage.h"

namespace {

// Unlike the screen fixture, this one registers the real scenes and loads the first of them, so
// the screens and the hub come from the scenes and not from the test.
class LaunchTest : public ::testing::Test {
protected:
    LaunchTest() {
        test::resetStartupState();
        app::TransitionManager::resetForTests();
        app::ScreenAssets::resetForTests();
        services.setWorld(world.get());
        world->setService<platform::Services>(&services.services);
        world->setService<eng::Application>(&application);
        world->setService<eng::Preferences>(&prefs);
        world->setService<eng::AssetStore>(&store);
        world->setService<platform::GameStorage>(&storage);
        world->setService<platform::RemoteSettings>(&remoteSettings);
        // Ties the two services together: as soon as the game server has a session, the storage is
        // signed in under the same user id, so saves belong to that player.
        services.gameServer.setSessionListener(
            [this](const platform::GameSession& s) { storage.signIn(s.userId); });
        app::GameServer::setClient(&services.gameServer);
        app::DatabaseServices databaseServices;
        // Passed as a function because nobody is signed in yet when the database is created; the
        // id exists only after Play.
        databaseServices.userId = [] { return app::GameServer::UserId(); };
        world->createObject("Database")->addComponent<app::Database>(databaseServices);
        app::SceneCatalog::registerScenes(world->scenes());
        // Comes last, when the services, the database and the scene list are all in place.
        world->scenes().loadScene(std::string(app::SceneCatalog::kInit));
    }
    ~LaunchTest() override {
        world.reset();
        pw::Screens::ScreenManager::resetForTests();
        app::TransitionManager::resetForTests();
        app::ScreenAssets::resetForTests();
        test::resetStartupState();
    }

    // Frames (with the script's input and checks) until `done` holds, at most `limit` seconds.
    bool runUntil(const std::function<bool()>& done, double limit) {
        // The limit is in frames of 1/60 s, so 0.5 allows 30. `done` is asked after a step, so
        // even a condition that already holds costs one frame. frameNumber runs on across calls,
        // which lets a script name frames counted from launch.
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            ++frameNumber;
            runner.beforeStep(*world, frameNumber);
            world->step(1.0 / 60);
            runner.afterStep(*world, frameNumber);
            if (done()) return true;
        }
        return false;
    }
    static bool isOpen(const char* id) { return pw::Screens::ScreenManager::IsScreenOpen(id); }

    test::TempDir dataDir;
    eng::Application application{dataDir.path(), test::gameAssets(), "en_US.UTF-8"};
    eng::Preferences prefs{dataDir.path() / "prefs.json"};
    eng::AssetStore store{test::gameAssets(), test::gameAssets() / "Resources"};
    platform::InProcessServices services;
    platform::InProcessRemoteSettings remoteSettings;
    std::unique_ptr<eng::World> world = std::make_unique<eng::World>();
    platform::InProcessGameStorage storage{*world};
    // Starts with an empty script; the test swaps in a real one once it knows the current frame
    // number.
    eng::ScriptRunner runner{{}};
    std::int64_t frameNumber = 0;
};

TEST_F(LaunchTest, LogosThenPlayThenTheHub) {
    ASSERT_TRUE(runUntil([] { return isOpen("LogosScreen"); }, 0.5));
    ASSERT_TRUE(runUntil([] { return isOpen("InitScreen"); }, 5));
    EXPECT_FALSE(isOpen("LogosScreen"));

    const std::string play = "UserInterface/InitScreen/Main/PlayButton";
    // Frames are relative to now: if the screen was found open at frame 200, the button is checked
    // at 202 and clicked at 203. The check comes first so that a click on a hidden button shows up
    // as a failed check.
    runner = eng::ScriptRunner(eng::parseInputScript(
        "at " + std::to_string(frameNumber + 2) + " expect-active " + play + " true\n" + "at " +
        std::to_string(frameNumber + 3) + " click-path " + play + "\n"));
    // Up to 12 s, or 720 frames, for the sign-in, the load and the hub scene together.
    ASSERT_TRUE(runUntil([] { return app::GameStateHub::Instance() != nullptr; }, 12));
    // A failed expect-active line only adds to this count, so it has to be asked for here.
    EXPECT_EQ(runner.failures(), 0);
    EXPECT_FALSE(app::ConstantsApp::OfflineModeEnabled);
    EXPECT_FALSE(app::GameServer::UserId().empty());
    // The hub exists before the start-up screen has closed, hence a separate wait.
    ASSERT_TRUE(runUntil([] { return !isOpen("InitScreen"); }, 3));
}

}  // namespace
