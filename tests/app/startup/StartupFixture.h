// A world for the start-up screens: in-process services answering through
// its frames, a device, the scheduler, the action queue and the database;
// the screens' real templates from the game's assets; every flow raised is
// recorded. Class-wide state of the start-up code is reset on both ends.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/common/ActionQueue.h"
#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/data/Database.h"
#include "app/data/save/AuthenticationType.h"
#include "app/network/FacebookAccount.h"
#include "app/network/FacebookSDK.h"
#include "app/network/GameServer.h"
#include "app/network/GooglePlayAccount.h"
#include "app/shell/Main.h"
#include "app/startup/ScreenInit.h"
#include "app/startup/StartupScreens.h"
#include "app/ui/ScreenPromptConfirm.h"
#include "app/ui/ScreenPromptContinue.h"
#include "engine/application.h"
#include "engine/assets/asset_path.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/builtin_components.h"
#include "engine/prefs.h"
#include "engine/world.h"
#include "platform/InProcessServices.h"
#include "pw/input/InputManager.h"
#include "pw/scheduling/SchedulingManager.h"
#include "pw/screens/Screen.h"
#include "pw/screens/ScreenManager.h"
#include "pw/screens/ScreenTemplate.h"
#include "pw/sound/SoundManager.h"
#include "support/temp_dir.h"

namespace test {

// The QG_ASSETS variable decides where the game's assets lie. Without it the relative path
// "assets" is used, so the tests then have to run from the folder that holds it. A variable that
// is set but empty gives an empty path, not the default.
inline std::filesystem::path gameAssets() {
    const char* env = std::getenv("QG_ASSETS");
    return env ? std::filesystem::path(env) : std::filesystem::path("assets");
}

// Called before a fixture builds anything and again after its world is gone, because statics
// outlive a test and would carry one test's sign-in, prompts or hooks into the next. A new class
// with static start-up state needs its reset added here. Authentication and the input switch are
// plain statics, put back by assignment.
inline void resetStartupState() {
    app::Main::resetForTests();
    app::ConstantsEvent::resetForTests();
    app::ConstantsApp::resetForTests();
    app::I18n::resetForTests();
    app::ScreenInit::resetForTests();
    app::GameServer::resetForTests();
    app::FacebookAccount::resetForTests();
    app::FacebookSDK::resetForTests();
    app::GooglePlayAccount::resetForTests();
    app::ScreenPromptConfirm::resetForTests();
    app::ScreenPromptContinue::resetForTests();
    app::Authenticator::Authentication = app::AuthenticationType::Device;
    pw::Screens::ScreenManager::resetForTests();
    pw::Screen::resetHooksForTests();
    pw::SoundManager::resetForTests();
    pw::InputManager::enabled = true;
}

// One call of eventFlow with both its arguments, kept in the order the flows were raised.
struct RaisedFlow {
    app::FLOW flow;
    app::GameStateEnum state;
};

class StartupFixture : public ::testing::Test {
protected:
    StartupFixture() {
        // Has to come before the clients are set and the flow handler is added below, or it could
        // undo them.
        resetStartupState();
        eng::registerEngineComponents();
        pw::registerScreenComponents();
        app::registerStartupScreens();
        services.setWorld(world.get());
        // The services go onto the world before the first component is created, so that a
        // component looking one up on creation finds it. The world gets plain pointers; this
        // fixture owns the objects.
        world->setService<platform::Services>(&services.services);
        world->setService<eng::Application>(&application);
        world->setService<eng::Preferences>(&prefs);
        world->setService<eng::AssetStore>(&store);
        world->createObject("Scheduler")->addComponent<pw::scheduling::SchedulingManager>();
        world->createObject("ActionQueue")->addComponent<app::ActionQueue>();
        database = world->createObject("Database")->addComponent<app::Database>();
        app::GameServer::setClient(&services.gameServer);
        app::FacebookSDK::setSdk(&services.facebook);
        app::GooglePlayAccount::Initialize(services.googlePlayGames);
        // The handler holds this fixture, so it must not be called once the fixture is gone.
        app::ConstantsEvent::eventFlow.add([this](app::FLOW flow, app::GameStateEnum state) {
            flows.push_back({flow, state});
        });
    }
    ~StartupFixture() override {
        // The world goes first, so components are destroyed while the services, preferences and
        // statics they may use still stand. Resetting first would let their destructors write into
        // state that is already clean.
        world.reset();
        resetStartupState();
    }

    // The screen made from its template in the game's assets.
    template <class T>
    T* openScreen(const std::string& id) {
        // The package path takes the id in lower case, the template keeps its spelling:
        // "InitScreen" is looked up in AssetBundles/screens/initscreen as "InitScreen". A missing
        // package or template fails the test and gives null.
        auto package = store.openPackage("AssetBundles/screens/" + eng::toLowerAscii(id));
        EXPECT_TRUE(package) << id;
        if (!package) return nullptr;
        auto tmpl = package->loadTemplate(id);
        EXPECT_TRUE(tmpl) << id;
        if (!tmpl) return nullptr;
        eng::GameObject* root = eng::instantiate(*world, *tmpl);
        // Null here, for no root or a root without a T, records no failure, so the caller has to
        // check.
        return root ? root->getComponent<T>() : nullptr;
    }

    void frame() { world->step(kFrame); }
    // Rounds to the nearest whole frame: 0.5 s gives 30 frames, and 0.005 s gives none.
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s / kFrame + 0.5); ++i)
            frame();
    }
    // Looks through everything recorded since the fixture was built, not just the last frame.
    bool raised(app::FLOW flow) const {
        for (const RaisedFlow& f : flows)
            if (f.flow == flow) return true;
        return false;
    }

    static constexpr double kFrame = 1.0 / 60;

    // Declared first because the application and the preferences take its path; members are
    // destroyed in reverse, so the folder also outlasts them.
    TempDir dataDir;
    eng::Application application{dataDir.path(), dataDir.path(), "en_US.UTF-8"};
    eng::Preferences prefs{dataDir.path() / "prefs.json"};
    eng::AssetStore store{gameAssets(), gameAssets() / "Resources"};
    platform::InProcessServices services;
    std::unique_ptr<eng::World> world = std::make_unique<eng::World>();
    app::Database* database = nullptr;
    std::vector<RaisedFlow> flows;
};

// The start-up screen from its template, and loads that answer when told.
class InitScreenFixture : public StartupFixture {
protected:
    app::ScreenInit* open() {
        screen = openScreen<app::ScreenInit>("InitScreen");
        frame();  // first frame: SetState(OpenToState)
        return screen;
    }
    // The load phase answers when the test says so.
    void holdLoads() {
        // Call it before the screen starts loading. Until then `load` is null; each load start
        // replaces it with a new operation, which stays open until the test completes it.
        app::ScreenInit::LoadSaves = [this] {
            load = std::make_shared<eng::AsyncOperation>();
            return load;
        };
    }
    // Reads through `screen`, so open() must have succeeded first.
    app::ScreenInit::InitScreenState state() const { return screen->initScreenState; }
    bool inLoadPhase() const {
        using S = app::ScreenInit::InitScreenState;
        return state() == S::MinLoadTime || state() == S::ReadyToLoad;
    }
    // Null counts as not shown, and an object under an inactive parent does too.
    bool shown(eng::GameObject* object) const { return object && object->activeInHierarchy(); }

    app::ScreenInit* screen = nullptr;
    eng::AsyncOp load;
};

}  // namespace test
