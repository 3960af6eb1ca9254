#include "pw/assets/ObbLoader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/ui/image.h"
#include "engine/world.h"
#include "platform/store/InProcessExpansionStore.h"

namespace {

constexpr double kObbFrame = 0.125;  // exact in binary, so the half seconds land on frames

// Notes the moments the loader looks for the main file.
class WatchedStore : public platform::InProcessExpansionStore {
public:
    explicit WatchedStore(eng::World& world)
        : InProcessExpansionStore("/game/assets", [&world] { return world.time().unscaledTime; }),
          world_(world) {}
    std::optional<std::string> mainExpansionPath(const std::string& folder) const override {
        looks.push_back(world_.time().unscaledTime);
        return InProcessExpansionStore::mainExpansionPath(folder);
    }
    mutable std::vector<double> looks;

private:
    eng::World& world_;
};

class ObbLoaderTest : public ::testing::TestWithParam<float> {
protected:
    void SetUp() override {
        world.setTimeScale(GetParam());
        world.scenes().registerScene(
            "init", [this](eng::World& w, eng::Scene&) { initBuiltAt = w.time().unscaledTime; });
        eng::GameObject* go = world.createObject("Loader");
        cover = go->addComponent<eng::Image>();
        loader = go->addComponent<pw::ObbLoader>();
        loader->configure(&store, [this](const std::string& category, const std::string& name) {
            events.push_back(category + "/" + name);
        });
        loader->setWhiteCover(cover);
    }
    // Steps until the given unscaled time (the first frame runs the loader's start at 0.125).
    void runUntil(double t) {
        while (world.time().unscaledTime + 1e-9 < t)
            world.step(kObbFrame);
    }

    eng::LogCapture log;
    eng::World world;
    WatchedStore store{world};
    eng::Image* cover = nullptr;
    pw::ObbLoader* loader = nullptr;
    std::vector<std::string> events;
    std::optional<double> initBuiltAt;
};

// The waits count unscaled time: a paused game (time scale 0) starts just the same.
INSTANTIATE_TEST_SUITE_P(TimeScales, ObbLoaderTest, ::testing::Values(1.0f, 0.0f));

TEST_P(ObbLoaderTest, PresentFileLoadsInitOneAndAHalfSecondsAfterTheFirstFrame) {
    store.setPresent(true);
    runUntil(1.625);  // first frame 0.125; the load is asked for at 1.625
    EXPECT_FALSE(initBuiltAt);
    EXPECT_TRUE(log.contains("Loading Init Scene"));
    EXPECT_EQ(store.looks, (std::vector<double>{0.125, 0.625}));
    runUntil(1.75);
    EXPECT_EQ(initBuiltAt, 1.75);  // built in the next frame, in place of the first scene
    EXPECT_EQ(world.find("Loader"), nullptr);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(store.count("fetchExpansion"), 0);
}

TEST_P(ObbLoaderTest, MissingFileIsFetchedOnceAndPolledEveryHalfSecondUntilItArrives) {
    store.setArrivesAfterRequest(1.2);  // requested at 0.125: there from 1.325
    runUntil(2.5);
    EXPECT_TRUE(log.contains("Main OBB Not Available"));
    EXPECT_TRUE(log.contains("Attempting to Fetch OBB"));
    EXPECT_EQ(events, std::vector<std::string>{"android/ObbNotLocal"});
    EXPECT_EQ(store.count("fetchExpansion"), 1);
    EXPECT_EQ(cover->color().a, 0.0f);
    // The start check, then every half second until the look that finds it.
    EXPECT_EQ(store.looks, (std::vector<double>{0.125, 0.625, 1.125, 1.625}));
    EXPECT_FALSE(log.contains("Loading Init Scene"));
    runUntil(2.625);  // one more second after the finding look
    EXPECT_TRUE(log.contains("Loading Init Scene"));
    runUntil(2.75);
    EXPECT_EQ(initBuiltAt, 2.75);
}

TEST_P(ObbLoaderTest, RefusedDownloadIsReportedAndPollingGoesOn) {
    store.setPresent(false);
    store.failCalls("fetchExpansion", "no store account");
    runUntil(5);
    EXPECT_TRUE(log.contains(
        "Could not fetch main OBB expansion needed for game.\nexpansionStore.fetchExpansion: "
        "no store account"));
    EXPECT_EQ(events,
              (std::vector<std::string>{"android/ObbNotLocal", "android/ObbDownloadError"}));
    EXPECT_EQ(store.looks.size(), 10u);  // the start check and every half second since
    store.setPresent(true);
    runUntil(6.75);
    EXPECT_TRUE(initBuiltAt);
}

TEST_P(ObbLoaderTest, OffThePlatformOrWithoutStorageItWarnsAndStaysInTheFirstScene) {
    struct Case {
        bool platform, storage;
        const char* warning;
    };
    for (const Case& c : {Case{false, true,
                               "The expansion-file download service works only on "
                               "Android devices"},
                          Case{true, false, "External storage is not available!"}}) {
        SCOPED_TRACE(c.warning);
        eng::World other;
        platform::InProcessExpansionStore s("/game/assets");
        s.setRunsOnStorePlatform(c.platform);
        s.setStorageAvailable(c.storage);
        bool built = false;
        other.scenes().registerScene("init", [&](eng::World&, eng::Scene&) { built = true; });
        other.createObject("Loader")->addComponent<pw::ObbLoader>()->configure(&s);
        for (int i = 0; i < 40; ++i)
            other.step(kObbFrame);
        EXPECT_TRUE(log.contains(c.warning));
        EXPECT_FALSE(built);
        EXPECT_EQ(s.count("fetchExpansion"), 0);
    }
}

TEST(ObbLoaderServiceTest, WithoutAnyStoreItLogsAnErrorAndStays) {
    eng::LogCapture log;
    eng::World world;
    world.createObject("Loader")->addComponent<pw::ObbLoader>();
    world.step(kObbFrame);
    EXPECT_TRUE(log.containsPart("no expansion-file service"));
}

}  // namespace
