/*
 * Builds a world through the catalog's own scene registrations, with "init" loaded as the base,
 * then loads and unloads content scenes through the loader found at Main::SceneLoader. A scene
 * request returns a promise, and the fixture steps frames until it resolves, so a test looks at
 * Main's state values, the root objects and the Instance() pointers only once the change has
 * landed. Much of that state is class-wide and would outlive a world, so it is reset around each
 * test. Parameterised suites repeat one sequence over the content scenes and over the pairs of
 * gameplay and results scenes.
 */
#include "app/shell/SceneCatalog.h"

#include <gtest/gtest.h>

#include <string>

#include "app/battle/TurnTimer.h"
#include "app/common/ActionQueue.h"
#include "app/common/ScreenAssets.h"
#include "app/data/Database.h"
#include "app/quests/QuestTracker.h"
#include "app/shell/Main.h"
#include "app/shell/SceneLoader.h"
#include "app/shell/ShellFixture.h"
#include "app/states/GameStateGameplay.h"
#include "app/states/GameStateGameplayKinds.h"
#include "app/states/GameStateHub.h"
#include "app/states/GameStateResults.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/world.h"
#include "pw/screens/ScreenManager.h"

namespace {

using app::GameStateEnum;
using app::Main;
using app::PlayerMode;
using app::SceneCatalog;

// Adds the screen registry, the screen manager and the screen hooks to what the shell reset
// covers. Class-wide state that a scene here starts to use needs a reset in one of the two, or its
// value carries over into the next test.
void resetAll() {
    test::resetShellState();
    app::ScreenAssets::resetForTests();
    pw::Screens::ScreenManager::resetForTests();
    pw::Screen::resetHooksForTests();
}

// The game's scenes with "init" loaded, as at start-up.
class SceneCatalogTest : public ::testing::Test {
protected:
    SceneCatalogTest() {
        // Must come before "init" is loaded, so that its objects start from cleared statics.
        resetAll();
        SceneCatalog::registerScenes(world.scenes());
        // Goes straight to the world's scene list because Main::SceneLoader is not there to use
        // until "init" has made the application root.
        world.scenes().loadSceneAsync(std::string(SceneCatalog::kInit));
        frame();  // built
        frame();  // the application root's first frame
    }
    ~SceneCatalogTest() override { resetAll(); }

    void frame() { world.step(1.0 / 60); }
    // Loads through the application root's loader and waits for the promise.
    bool load(std::string_view name) {
        return settle(Main::SceneLoader->LoadSceneAsync(std::string(name)));
    }
    // Unloading a scene that was never loaded also counts as success, which the match-end tests
    // rely on.
    bool unload(std::string_view name) {
        return settle(Main::SceneLoader->UnloadSceneAsync(std::string(name)));
    }
    // Steps at most three frames and stops as soon as the callback has run. False means either
    // that the promise was still pending after those frames or that it resolved with an error.
    bool settle(const app::PromisePtr& promise) {
        bool resolved = false;
        promise->Then([&] { resolved = true; });
        for (int i = 0; i < 3 && !resolved; ++i)
            frame();
        return resolved && !promise->failed();
    }

    eng::World world;
};

TEST_F(SceneCatalogTest, InitHoldsTheApplicationAndWhatItNeeds) {
    for (const char* name : {"Database", "ActionQueue", "AttributionCallbacks", "UserInterface",
                             "ScreenAssets", "Main"})
        EXPECT_NE(world.find(name), nullptr) << name;
    ASSERT_NE(Main::SceneLoader, nullptr);
    EXPECT_NE(app::Database::Instance(), nullptr);
    ASSERT_NE(app::ScreenAssets::Instance(), nullptr);
    // Compared by address: the registry must hold the transform of this very object, not of
    // another with equal values.
    EXPECT_EQ(app::ScreenAssets::Instance()->UserInterfaceTransform(),
              &world.find("UserInterface")->transform());
    EXPECT_TRUE(Main::SceneLoader->IsLoaded("init"));
    // No content scene has been loaded yet. The content tests below expect this same value as the
    // previous state after their first load.
    EXPECT_EQ(Main::GameStateEnum, GameStateEnum::Init);
}

// Quests advance in the match, results and hub scenes alike: one tracker,
// made with the persistent start, outlives a content scene.
TEST_F(SceneCatalogTest, OneQuestTrackerOutlivesTheContentScenes) {
    auto* quests = world.service<app::QuestTracker>();
    ASSERT_NE(quests, nullptr);
    ASSERT_TRUE(load(SceneCatalog::kHub));
    ASSERT_TRUE(unload(SceneCatalog::kHub));
    // The same pointer is required, not just some tracker: one belonging to the hub would be gone
    // or replaced after the unload, along with the progress it held.
    EXPECT_EQ(world.service<app::QuestTracker>(), quests);
}

// One content scene with the object it must create and the state and mode Main must hold
// afterwards. The root name also supplies the test's name, so it has to begin with "GameState".
struct ContentCase {
    std::string_view scene;
    const char* root;
    GameStateEnum state;
    PlayerMode mode;
};

class SceneCatalogContentTest : public SceneCatalogTest,
                                public ::testing::WithParamInterface<ContentCase> {};

TEST_P(SceneCatalogContentTest, LoadsAdditivelyRecordsItsKindsAndUnloads) {
    const ContentCase& c = GetParam();
    ASSERT_TRUE(load(c.scene));
    // Loading is additive: "init" has to stay, since it holds the loader and the services that the
    // content scene works with.
    EXPECT_TRUE(Main::SceneLoader->IsLoaded("init"));
    ASSERT_NE(world.find(c.root), nullptr);
    EXPECT_EQ(Main::GameStateEnum, c.state);
    // This is the first content scene after start-up, so the state it pushes back is Init.
    EXPECT_EQ(Main::PreviousGameStateEnum, GameStateEnum::Init);
    EXPECT_EQ(Main::PlayerMode, c.mode);

    ASSERT_TRUE(unload(c.scene));
    EXPECT_FALSE(Main::SceneLoader->IsLoaded(std::string(c.scene)));
    // The content root must go with its scene, while the application root from "init" stays.
    EXPECT_EQ(world.find(c.root), nullptr);
    EXPECT_NE(world.find("Main"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, SceneCatalogContentTest,
    ::testing::Values(ContentCase{SceneCatalog::kHub, "GameStateHub", GameStateEnum::Hub,
                                  PlayerMode::None},
                      ContentCase{SceneCatalog::kGameplayPvp, "GameStateGameplayPvp",
                                  GameStateEnum::Gameplay, PlayerMode::Pvp},
                      ContentCase{SceneCatalog::kGameplayTutorial, "GameStateGameplayTutorial",
                                  GameStateEnum::Gameplay, PlayerMode::Tutorial},
                      ContentCase{SceneCatalog::kGameplay1p, "GameStateGameplay1p",
                                  GameStateEnum::Gameplay, PlayerMode::SinglePlayer},
                      ContentCase{SceneCatalog::kResultsPvp, "GameStateResultsPvp",
                                  GameStateEnum::Results, PlayerMode::Pvp},
                      ContentCase{SceneCatalog::kResults1p, "GameStateResults1p",
                                  GameStateEnum::Results, PlayerMode::SinglePlayer}),
    [](const auto& info) {
        // Cuts the nine letters of "GameState", so "GameStateResults1p" gives "Results1p". The
        // result must differ for each case and hold only letters, digits or underscores, as gtest
        // demands of parameter names.
        std::string name(info.param.root);
        return name.substr(std::string("GameState").size());
    });

TEST_F(SceneCatalogTest, GameplayRootsAreWiredToTheirControllers) {
    ASSERT_TRUE(load(SceneCatalog::kGameplay1p));
    auto* root = world.find("GameStateGameplay1p")->getComponent<app::GameStateGameplay1p>();
    EXPECT_NE(root->recipeManager, nullptr);
    EXPECT_NE(root->battleManager, nullptr);
    EXPECT_NE(root->singlePlayerObjectivesUI, nullptr);
    ASSERT_NE(root->PlayerManager(), nullptr);
    // The player manager and the root must share one timer. Equality alone would also hold if both
    // were null, so the next check rules that out.
    EXPECT_EQ(root->PlayerManager()->TurnTimer(), root->turnTimer);
    EXPECT_NE(root->turnTimer, nullptr);
}

// The mode after the match is listed separately because it does not always follow from the
// gameplay scene: a tutorial match ends in Pvp mode.
struct MatchCase {
    std::string_view gameplay;
    std::string_view results;
    PlayerMode resultsMode;
};

class SceneCatalogMatchEndTest : public SceneCatalogTest,
                                 public ::testing::WithParamInterface<MatchCase> {};

TEST_P(SceneCatalogMatchEndTest, ResultsLoadOnTopOfTheMatchThenTheMatchGoes) {
    const MatchCase& c = GetParam();
    // Passing through the hub first gives the match a state other than Init to come from. The
    // current state then runs Init, Hub, Gameplay, Results.
    ASSERT_TRUE(load(SceneCatalog::kHub));
    ASSERT_TRUE(unload(SceneCatalog::kHub));
    ASSERT_TRUE(load(c.gameplay));
    ASSERT_TRUE(load(c.results));

    EXPECT_EQ(Main::GameStateEnum, GameStateEnum::Results);
    // The match is still loaded here, yet loading the results must already have made Results
    // current and moved Gameplay back to previous.
    EXPECT_EQ(Main::PreviousGameStateEnum, GameStateEnum::Gameplay);
    EXPECT_EQ(Main::PlayerMode, c.resultsMode);
    // The finished match is still there for the results root to read.
    ASSERT_NE(app::GameStateGameplay::Instance(), nullptr);
    EXPECT_NE(app::GameStateGameplay::Instance()->PlayerManager(), nullptr);
    ASSERT_NE(app::GameStateResults::Instance(), nullptr);

    ASSERT_TRUE(unload(c.gameplay));
    // Only the match's own instance may be cleared; the results root has to outlive the match it
    // was loaded over.
    EXPECT_EQ(app::GameStateGameplay::Instance(), nullptr);
    EXPECT_NE(app::GameStateResults::Instance(), nullptr);
    // Both results scenes are unloaded after a match; the one never loaded resolves too.
    EXPECT_TRUE(unload(SceneCatalog::kResults1p));
    EXPECT_TRUE(unload(SceneCatalog::kResultsPvp));
    EXPECT_EQ(app::GameStateResults::Instance(), nullptr);
}

// The end screens cover the whole window: the results scenes have no stage
// and must not complain of one missing at every match end.
TEST_P(SceneCatalogMatchEndTest, TheResultsRootCopiesTheMatchWithoutAWarning) {
    const MatchCase& c = GetParam();
    ASSERT_TRUE(load(c.gameplay));
    // Capturing starts after the match has loaded, so lines logged by that load are left out. It
    // covers the results load, Initialize and the unloading of the match.
    eng::LogCapture log;
    ASSERT_TRUE(load(c.results));
    ASSERT_NE(app::GameStateResults::Instance(), nullptr);
    // Called while the match is still loaded, because the results root takes its data from it. The
    // search below leaves the tag's bracket open, so it also catches longer names such as
    // "[GameStateResultsPvp".
    app::GameStateResults::Instance()->Initialize();
    ASSERT_TRUE(unload(c.gameplay));
    // (The match itself, set up with no level here, has its own complaints.)
    for (const eng::LogLine& line : log.lines())
        EXPECT_EQ(line.text.find("[GameStateResults"), std::string::npos) << line.text;
}

INSTANTIATE_TEST_SUITE_P(
    Matches, SceneCatalogMatchEndTest,
    ::testing::Values(
        MatchCase{SceneCatalog::kGameplayPvp, SceneCatalog::kResultsPvp, PlayerMode::Pvp},
        // The tutorial match's results report a PvP match too.
        MatchCase{SceneCatalog::kGameplayTutorial, SceneCatalog::kResultsPvp, PlayerMode::Pvp},
        MatchCase{SceneCatalog::kGameplay1p, SceneCatalog::kResults1p, PlayerMode::SinglePlayer}),
    [](const auto& info) { return std::string(info.param.gameplay.substr(9)); });

TEST_F(SceneCatalogTest, ReloadingTheHubKeepsOneCopy) {
    ASSERT_TRUE(load(SceneCatalog::kHub));
    ASSERT_TRUE(load(SceneCatalog::kHub));
    int hubs = 0;
    // Counts by name, each comparison adding 0 or 1, because IsLoaded alone could not tell one
    // copy from two.
    for (eng::Scene* s : world.scenes().loadedScenes())
        hubs += s->name == "hub";
    EXPECT_EQ(hubs, 1);
    EXPECT_NE(app::GameStateHub::Instance(), nullptr);
}

}  // namespace
