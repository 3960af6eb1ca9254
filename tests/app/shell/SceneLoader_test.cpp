/*
 * Pins down when the scene loader's promises resolve and which gameplay scene it chooses. The
 * fixture registers two tiny scenes and keeps one list to which promise callbacks and the draw
 * hook both append, so the order within a frame can be compared directly. Real loads resolve
 * before the frame's draw, while requests with nothing to do resolve after it. Some requests are
 * made between frames and others from inside an update, where "the same frame" has a meaning. The
 * choice tests step no frames and call static functions, with either a stub check or a player
 * record.
 */
#include "app/shell/SceneLoader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/common/ScreenAssets.h"
#include "app/data/Database.h"
#include "engine/assets/asset_store.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/world.h"
#include "support/temp_dir.h"

namespace {

using app::PromisePtr;
using app::SceneLoader;
using app::TUTORIAL_STEP;
using Steps = std::vector<std::string>;

// Lets a test call the loader from inside the world's update step, as game code would, instead of
// between two frames.
class RunOnUpdate : public eng::Component {
public:
    std::function<void()> fn;
    void update() override {
        // The function is taken out before it is called, so it runs once and may store a new one
        // for a later update without having it wiped.
        if (auto f = std::exchange(fn, nullptr)) f();
    }
};

class SceneLoaderTest : public ::testing::Test {
protected:
    SceneLoaderTest() {
        for (const char* name : {"hub", "results-1p"})
            world.scenes().registerScene(name, [name](eng::World& w, eng::Scene&) {
                w.createObject(std::string(name) + "-root");
            });
        world.drawHook = [this] { steps.push_back("draw"); };
        eng::GameObject* root = world.createObject("Main");
        loader = root->addComponent<SceneLoader>();
        caller = root->addComponent<RunOnUpdate>();
        frame();
        // The frame just stepped has already recorded a "draw"; clearing it lets each test start
        // from an empty list.
        steps.clear();
    }
    void frame() { world.step(1.0 / 60); }
    // Runs `fn` inside the next frame's update step.
    void duringNextFrame(std::function<void()> fn) {
        caller->fn = std::move(fn);
        frame();
    }
    int copiesOf(const std::string& name) {
        int n = 0;
        for (eng::Scene* s : world.scenes().loadedScenes())
            n += s->name == name;
        return n;
    }
    // A failed ASSERT leaves only this helper, not the calling test, which then carries on with
    // the failure recorded.
    void loadNow(const std::string& name) {
        loader->LoadSceneAsync(name);
        frame();
        ASSERT_TRUE(loader->IsLoaded(name));
    }

    eng::World world;
    SceneLoader* loader = nullptr;
    RunOnUpdate* caller = nullptr;
    Steps steps;
};

TEST_F(SceneLoaderTest, LoadResolvesInALaterFrameOnceTheSceneExists) {
    bool rootThere = false;
    PromisePtr p = loader->LoadSceneAsync("hub");
    p->Then([&] {
        rootThere = world.find("hub-root") != nullptr;
        steps.push_back("loaded");
    });
    // The request itself must not resolve the promise, even for a scene this small. It takes a
    // frame, and the callback then comes ahead of that frame's draw.
    EXPECT_TRUE(steps.empty());
    frame();
    EXPECT_EQ(steps, (Steps{"loaded", "draw"}));
    EXPECT_TRUE(rootThere);
    EXPECT_TRUE(loader->IsLoaded("hub"));
    EXPECT_FALSE(p->failed());
}

TEST_F(SceneLoaderTest, LoadingALoadedSceneResolvesAtTheEndOfTheSameFrameWithoutACopy) {
    loadNow("hub");
    steps.clear();
    // Asked for during update, so the order shows the promise waiting for the end of this frame:
    // "draw" comes first, the reverse of a real load.
    duringNextFrame(
        [&] { loader->LoadSceneAsync("hub")->Then([&] { steps.push_back("resolved"); }); });
    EXPECT_EQ(steps, (Steps{"draw", "resolved"}));
    frame();
    EXPECT_EQ(copiesOf("hub"), 1);
}

TEST_F(SceneLoaderTest, SecondLoadWhileTheFirstIsUnderWayMakesNoSecondCopy) {
    int resolved = 0;
    loader->LoadSceneAsync("hub")->Then([&] { ++resolved; });
    // Made before any frame has passed, so the scene is not loaded yet and a check for loaded
    // scenes alone would start a second copy. Both callers must still be answered.
    loader->LoadSceneAsync("hub")->Then([&] { ++resolved; });
    frame();
    frame();
    EXPECT_EQ(copiesOf("hub"), 1);
    EXPECT_EQ(resolved, 2);
}

TEST_F(SceneLoaderTest, UnloadingANeverLoadedSceneResolvesAtTheEndOfTheFrame) {
    duringNextFrame([&] {
        loader->UnloadSceneAsync("results-1p")->Then([&] { steps.push_back("resolved"); });
    });
    EXPECT_EQ(steps, (Steps{"draw", "resolved"}));
}

TEST_F(SceneLoaderTest, UnloadResolvesOnceTheSceneIsGone) {
    loadNow("hub");
    bool goneWhenResolved = false;
    loader->UnloadSceneAsync("hub")->Then(
        [&] { goneWhenResolved = !loader->IsLoaded("hub") && world.find("hub-root") == nullptr; });
    // An unload is deferred too: the scene still counts as loaded until the next frame.
    EXPECT_TRUE(loader->IsLoaded("hub"));
    frame();
    EXPECT_TRUE(goneWhenResolved);
}

TEST_F(SceneLoaderTest, UnknownSceneResolvesWithAnErrorInsteadOfHanging) {
    eng::LogCapture log;
    bool failedWhenResolved = false;
    PromisePtr p = loader->LoadSceneAsync("gameplay-nowhere");
    // The error must be set before the callbacks run, since a caller learns of the failure by
    // asking the promise from there.
    p->Then([&] { failedWhenResolved = p->failed(); });
    frame();
    EXPECT_TRUE(failedWhenResolved);
    EXPECT_TRUE(log.containsPart("[AsyncPromise] The load of scene \"gameplay-nowhere\" failed"));
    EXPECT_FALSE(loader->IsLoaded("gameplay-nowhere"));
    // Nothing is left under way: asking again starts a new attempt.
    bool again = false;
    loader->LoadSceneAsync("gameplay-nowhere")->Then([&] { again = true; });
    frame();
    EXPECT_TRUE(again);
}

TEST_F(SceneLoaderTest, IsLoadedComparesExactly) {
    loadNow("hub");
    EXPECT_TRUE(loader->IsLoaded("hub"));
    EXPECT_FALSE(loader->IsLoaded("Hub"));
    EXPECT_FALSE(loader->IsLoaded("hu"));
}

// One row of the choice table: the kingdom, the answer the stub gives when asked about a step, and
// the scene expected.
struct SceneChoice {
    int worldID;
    bool stepCompleted;
    const char* scene;
};

TEST(SceneLoaderChoiceTest, GameplaySceneByKingdomAndTutorialStep) {
    const SceneChoice cases[] = {
        {0, false, "gameplay-tutorial"}, {0, true, "gameplay-pvp"},
        {2, false, "gameplay-tutorial"}, {2, true, "gameplay-pvp"},
        {4, false, "gameplay-tutorial"}, {4, true, "gameplay-pvp"},
        {1, false, "gameplay-pvp"},      {3, false, "gameplay-pvp"},
        {5, false, "gameplay-pvp"},      {6, false, "gameplay-pvp"},
    };
    // Runs parallel to the first six rows above, two per kingdom. Rows beyond its end must not ask
    // about a step, so a kingdom with a tutorial match belongs in the leading block with its step
    // at the same index.
    const TUTORIAL_STEP expected[] = {
        TUTORIAL_STEP::COIN_FLIP,          TUTORIAL_STEP::COIN_FLIP,
        TUTORIAL_STEP::KINGDOM_2_TUTORIAL, TUTORIAL_STEP::KINGDOM_2_TUTORIAL,
        TUTORIAL_STEP::KINGDOM_4_TUTORIAL, TUTORIAL_STEP::KINGDOM_4_TUTORIAL};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const SceneChoice& c = cases[i];
        // Records the steps asked about, so the test checks the question as well as the answer.
        // For kingdom 2 with its step done, KINGDOM_2_TUTORIAL is asked once and "gameplay-pvp"
        // comes back.
        std::vector<TUTORIAL_STEP> asked;
        auto check = [&](TUTORIAL_STEP step) {
            asked.push_back(step);
            return c.stepCompleted;
        };
        EXPECT_EQ(SceneLoader::GetGameplaySceneToLoad(c.worldID, check), c.scene)
            << "kingdom " << c.worldID << (c.stepCompleted ? " done" : " not done");
        if (i < std::size(expected)) {
            EXPECT_EQ(asked, (std::vector{expected[i]}));
        } else {
            EXPECT_TRUE(asked.empty());
        }
    }
}

TEST(SceneLoaderChoiceTest, PlayersRecordDecidesTheTutorialMatch) {
    eng::World world;
    EXPECT_EQ(SceneLoader::GetGameplaySceneToLoad(world, 2), "gameplay-tutorial");  // no database
    auto* database = world.createObject("Database")->addComponent<app::Database>();
    app::Save::PlayerData* player = app::Database::PlayerData();
    ASSERT_EQ(app::Database::Instance(), database);
    ASSERT_NE(player, nullptr);
    // Kingdom 2's step is left out on purpose: kingdoms 0 and 4 move on to the PvP scene while 2
    // still gets the tutorial, so one finished step does not count for another.
    player->TutorialsCompleted() = {TUTORIAL_STEP::COIN_FLIP, TUTORIAL_STEP::KINGDOM_4_TUTORIAL};
    EXPECT_EQ(SceneLoader::GetGameplaySceneToLoad(world, 0), "gameplay-pvp");
    EXPECT_EQ(SceneLoader::GetGameplaySceneToLoad(world, 2), "gameplay-tutorial");
    EXPECT_EQ(SceneLoader::GetGameplaySceneToLoad(world, 4), "gameplay-pvp");
}

// With the tutorial popup shipped, a kingdom's first match is the tutorial
// match whatever screens the registry holds.
TEST(SceneLoaderChoiceTest, TheFirstMatchIsTheTutorialMatch) {
    eng::World world;
    world.createObject("Database")->addComponent<app::Database>();
    test::TempDir streaming;
    // The store looks in a fresh temporary folder, so the registry has no screen files to find.
    eng::AssetStore empty{streaming.path(), streaming.path() / "Resources"};
    world.createObject("Screens")->addComponent<app::ScreenAssets>(&empty);
    EXPECT_EQ(SceneLoader::GetGameplaySceneToLoad(world, 0), "gameplay-tutorial");
    app::ScreenAssets::resetForTests();
}

TEST(SceneLoaderChoiceTest, SinglePlayerSceneIgnoresTheCity) {
    // Includes a negative and a large number: the city is not range-checked into another answer.
    for (int city : {-1, 0, 7, 14, 99})
        EXPECT_EQ(SceneLoader::GetSinglePlayerGameplaySceneToLoad(city), "gameplay-1p");
}

}  // namespace
