// Scene roots built the way their scenes build them (inactive, controllers
// wired, then woken), with recording stand-ins for the match controllers.
// Class-wide state of the roots and of Main is reset around each test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/battle/BattleManager.h"
#include "app/battle/LikeMeter.h"
#include "app/battle/TurnTimer.h"
#include "app/network/NetworkHub.h"
#include "app/recipes/RecipeManager.h"
#include "app/shell/Main.h"
#include "app/singleplayer/ScreenSinglePlayerTransition.h"
#include "app/singleplayer/SinglePlayerObjectivesUI.h"
#include "app/ui/matchmaking/ScreenPvpMatchmaking.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace states_test {

// One log for the whole test binary: a static inside an inline function is the same object in
// every source file that includes this header. Entries stand in call order, so a test can compare
// the order in which a root starts its controllers.
inline std::vector<std::string>& calls() {
    static std::vector<std::string> log;
    return log;
}

// The recorders override Initialize without calling the base version, so a root's start-up leaves
// a name in calls() and none of the base class's own setup runs.
class RecordingRecipes : public app::RecipeManager {
public:
    void Initialize() override { calls().push_back("recipes"); }
};
class RecordingBattle : public app::BattleManager {
public:
    void Initialize() override { calls().push_back("battle"); }
};
class RecordingMeter : public app::LikeMeter {
public:
    void Initialize() override { calls().push_back("meter"); }
};
class RecordingObjectives : public app::SinglePlayerObjectivesUI {
public:
    void Initialize() override { calls().push_back("objectives"); }
};

// Runs before and after each test, because these statics outlive the world.
inline void resetStates() {
    app::Main::resetForTests();
    app::ScreenPvpMatchmaking::LocalPlayer.reset();
    app::ScreenPvpMatchmaking::OtherPlayer.reset();
    app::ScreenSinglePlayerTransition::LocalPlayer.reset();
    // Goes back to the default limit, not to zero, so a test that sets no limit gets the usual
    // one.
    app::ScreenSinglePlayerTransition::MoveLimit =
        app::ScreenSinglePlayerTransition::kDefaultMoveLimit;
    calls().clear();
}

class StatesFixture : public ::testing::Test {
public:
    StatesFixture() { resetStates(); }
    // The body runs before `world` is destroyed, so the roots still exist here. Whatever their
    // destruction writes to the statics is cleared by the next test's constructor.
    ~StatesFixture() override { resetStates(); }

    // A root with every controller a gameplay root can be given.
    template <class Root>
    Root* buildRoot(const std::string& name = "Root") {
        eng::GameObject* object = world.createObject(name);
        // Must come before addComponent, or the root could wake while its controller pointers are
        // still unset.
        object->setActive(false);
        Root* root = object->addComponent<Root>();
        // A root class without this member drops the branch at compile time, so one helper serves
        // roots with different sets of controllers.
        if constexpr (requires { root->recipeManager; })
            root->recipeManager = child<RecordingRecipes>(object, "RecipeManager");
        if constexpr (requires { root->battleManager; })
            root->battleManager = child<RecordingBattle>(object, "BattleManager");
        if constexpr (requires { root->likeMeter; })
            root->likeMeter = child<RecordingMeter>(object, "LikeMeter");
        // The real timer, not a recorder: it adds no entry to calls().
        if constexpr (requires { root->turnTimer; })
            root->turnTimer = child<app::TurnTimer>(object, "TurnTimer");
        if constexpr (requires { root->singlePlayerObjectivesUI; })
            root->singlePlayerObjectivesUI = child<RecordingObjectives>(object, "Objectives");
        object->setActive(true);
        return root;
    }
    app::NetworkHub* addNetworkHub(app::NetworkHubState state) {
        auto* hub = world.createObject("NetworkHub")->addComponent<app::NetworkHub>();
        // Set after the component is added, so whatever the hub does on being added cannot
        // overwrite the requested state.
        hub->State = state;
        return hub;
    }
    void frame(double dt = 1.0 / 60) { world.step(dt); }

    template <class T>
    T* child(eng::GameObject* parent, const char* name) {
        return world.createObject(name, parent)->addComponent<T>();
    }

    eng::World world;
};

}  // namespace states_test
