// Choosing the level of a match: the tutorial levels, the draws from "def",
// a received level record and the campaign zone.
#include "app/match/LevelManager.h"

#include <gtest/gtest.h>

#include <limits>

#include "app/common/ConstantsApp.h"
#include "app/data/DatabaseFixture.h"
#include "app/grid/level/LevelFixture.h"
#include "engine/assets/asset_store.h"
#include "engine/log.h"
#include "pw/random/Random.h"

namespace {

using app::LevelManager;
using app::TUTORIAL_STEP;
using app::Grid::LevelDataPtr;

// The manager's draws and the expected ones both start from this seed, so they can be compared
// value for value.
constexpr std::uint64_t kPlatformSeed = 99;

// Fixture with a real database and one LevelManager living in the world. Tests tell levels apart
// by pointer and by position in their list, and compare the random draws with a replay.
class LevelManagerTest : public test::DatabaseFixture {
protected:
    // The platform seed is reset last, so nothing drawn while the database and the lists are built
    // can shift the first draw of a test.
    void SetUp() override {
        createDatabase();
        manager = world.createObject("Levels")->addComponent<LevelManager>();
        // Five levels give the valid indexes 0 to 4. That is why the replays pass 4 as upper bound
        // and why 5 is the first index a received record is refused for.
        for (int k = 0; k < LevelManager::kKingdomCount; ++k)
            manager->setKingdomLevels(k, list(5));
        // Three levels serve zones 1 to 3, so zone 4 is the first zone of city 0 without a level.
        manager->setLunchBreakLevels(0, list(3));
        pw::Random::resetForTests(kPlatformSeed);
    }
    // The zone id is static and outlives the test, so a value left by the campaign test would
    // reach the next one.
    void TearDown() override { app::ConstantsApp::singlePlayerZoneId = 1; }

    // makeLevel is called once per slot instead of repeating one pointer, because the tests
    // recognise a level by its address.
    static LevelManager::LevelList list(int n) {
        LevelManager::LevelList out;
        for (int i = 0; i < n; ++i)
            out.push_back(test::makeLevel({}));
        return out;
    }
    app::Save::PlayerData& player() { return *app::Database::PlayerData(); }

    // The "def" draws a choice should make, replayed from the same platform seed.
    struct Expected {
        // Stays 0 when no index is drawn, which is also the level expected in that case.
        int index;
        std::int32_t seed;
        double next;  // the draw after: proves no extra draw was made
    };
    // Resets the generator on entry to start from the known state, and again on exit so that the
    // manager's call meets the same sequence. It must therefore run directly before the call under
    // test, as a draw in between would shift every value.
    static Expected replay(int minIndex, int maxIndex, bool drawsIndex) {
        pw::Random::resetForTests(kPlatformSeed);
        Expected e{};
        // The order matters: when an index is drawn it takes the first value and the seed the
        // second. Without it, the seed itself is the first draw.
        e.index = drawsIndex ? pw::Random::randomInt(minIndex, maxIndex, "def") : 0;
        e.seed = pw::Random::randomInt(0, std::numeric_limits<std::int32_t>::max(), "def");
        e.next = pw::Random::randomDouble("def");
        pw::Random::resetForTests(kPlatformSeed);
        return e;
    }

    LevelManager* manager = nullptr;
};

// Kingdoms 0, 2 and 4 give level 0 with no index draw until their own step is completed, then draw
// from 1 upwards. Kingdoms 3 and 7 draw from 0 at once.
TEST_F(LevelManagerTest, KingdomChoiceFollowsTheTutorialSteps) {
    const struct Case {
        const char* name;
        int kingdom;
        TUTORIAL_STEP completed;  // SELECT_TRUCK: none of the three
        int minIndex;
        bool drawsIndex;
        // SELECT_TRUCK here means the load left the step alone. Only the first visits to kingdoms
        // 2 and 4 change it; kingdom 0 before the coin flip does not.
        TUTORIAL_STEP stepAfter;
    } cases[] = {
        {"kingdom 0 before the coin flip", 0, TUTORIAL_STEP::SELECT_TRUCK, 0, false,
         TUTORIAL_STEP::SELECT_TRUCK},
        {"kingdom 0 after the coin flip", 0, TUTORIAL_STEP::COIN_FLIP, 1, true,
         TUTORIAL_STEP::SELECT_TRUCK},
        {"kingdom 2 before its tutorial", 2, TUTORIAL_STEP::SELECT_TRUCK, 0, false,
         TUTORIAL_STEP::KINGDOM_2_TUTORIAL},
        {"kingdom 2 after its tutorial", 2, TUTORIAL_STEP::KINGDOM_2_TUTORIAL, 1, true,
         TUTORIAL_STEP::SELECT_TRUCK},
        {"kingdom 4 before its tutorial", 4, TUTORIAL_STEP::SELECT_TRUCK, 0, false,
         TUTORIAL_STEP::KINGDOM_4_TUTORIAL},
        {"kingdom 4 after its tutorial", 4, TUTORIAL_STEP::KINGDOM_4_TUTORIAL, 1, true,
         TUTORIAL_STEP::SELECT_TRUCK},
        {"kingdom 3", 3, TUTORIAL_STEP::SELECT_TRUCK, 0, true, TUTORIAL_STEP::SELECT_TRUCK},
        {"kingdom 7", 7, TUTORIAL_STEP::SELECT_TRUCK, 0, true, TUTORIAL_STEP::SELECT_TRUCK},
    };
    for (const Case& c : cases) {
        // Player and manager are shared by all rows. Without this reset, the step set by "kingdom
        // 2 before its tutorial" would still be there in the next row, which expects SELECT_TRUCK.
        player().setTutorialStep(TUTORIAL_STEP::SELECT_TRUCK);
        player().TutorialsCompleted().clear();
        if (c.completed != TUTORIAL_STEP::SELECT_TRUCK)
            player().TutorialsCompleted().push_back(c.completed);
        const Expected e = replay(c.minIndex, 4, c.drawsIndex);
        app::Grid::LevelData* level = manager->LoadLevelData(c.kingdom);
        ASSERT_NE(level, nullptr) << c.name;
        EXPECT_EQ(level, manager->CurrentLevelData()) << c.name;
        EXPECT_EQ(level, manager->KingdomLevels(c.kingdom)[static_cast<std::size_t>(e.index)].get())
            << c.name;
        // Loading writes the list index into the level as its ID.
        EXPECT_EQ(level->ID(), e.index) << c.name;
        EXPECT_EQ(level->GenerationSeed(), e.seed) << c.name;
        EXPECT_EQ(pw::Random::randomDouble("def"), e.next) << c.name;
        EXPECT_EQ(player().TutorialStep(), c.stepAfter) << c.name;
    }
}

// SetUp fixes the seed, so each run repeats the same 200 draws. With five levels, a draw that
// could still give index 0 would almost surely show it within that many.
TEST_F(LevelManagerTest, AfterItsTutorialAKingdomNeverGivesLevelZero) {
    player().TutorialsCompleted().push_back(TUTORIAL_STEP::COIN_FLIP);
    for (int i = 0; i < 200; ++i)
        EXPECT_NE(manager->LoadLevelData(0)->ID(), 0);
}

// Kingdoms run from 0 to 7, so 8 is the first one outside.
TEST_F(LevelManagerTest, KingdomOutsideTheListsReseedsTheCurrentLevelAsLevelZero) {
    eng::LogCapture log;
    EXPECT_EQ(manager->LoadLevelData(8), nullptr);  // nothing current yet
    EXPECT_TRUE(log.containsPart("does not exist and no level is current"));
    app::Grid::LevelData* current = manager->LoadLevelData(3);
    // Replayed after the load of kingdom 3, so that the draws of that load do not count. A single
    // seed draw is expected and no index draw.
    const Expected e = replay(0, 0, false);
    EXPECT_EQ(manager->LoadLevelData(8), current);
    EXPECT_EQ(current->ID(), 0);
    EXPECT_EQ(current->GenerationSeed(), e.seed);
}

TEST_F(LevelManagerTest, ReceivedRecordKeepsTheIdAndTakesTheSeedWithoutADraw) {
    const LevelDataPtr& level = manager->KingdomLevels(5)[3];
    // An ID unlike the index 3 shows that a received record does not overwrite it, as a local
    // choice would.
    level->setID(17);
    pw::Random::resetForTests(kPlatformSeed);
    // Peeks at the first value and rewinds. Meeting the same value after the load proves that the
    // load drew nothing.
    const double firstDraw = [] {
        const double d = pw::Random::randomDouble("def");
        pw::Random::resetForTests(kPlatformSeed);
        return d;
    }();
    EXPECT_EQ(manager->LoadLevelData(app::Network::LevelData(5, 3, 777)), level.get());
    EXPECT_EQ(level->ID(), 17);
    EXPECT_EQ(level->GenerationSeed(), 777);
    EXPECT_EQ(pw::Random::randomDouble("def"), firstDraw);

    // A kingdom outside 0..7 only re-seeds the current level.
    EXPECT_EQ(manager->LoadLevelData(app::Network::LevelData(9, 0, 31)), level.get());
    EXPECT_EQ(level->GenerationSeed(), 31);
}

TEST_F(LevelManagerTest, ReceivedIndexOutsideTheKingdomsListIsRefused) {
    app::Grid::LevelData* before = manager->LoadLevelData(1);
    const std::int32_t seed = before->GenerationSeed();
    // One past the last index, one below the first, and one far outside.
    for (int bad : {5, -1, 1000}) {
        eng::LogCapture log;
        EXPECT_EQ(manager->LoadLevelData(app::Network::LevelData(1, bad, 5)), nullptr) << bad;
        EXPECT_TRUE(log.containsPart("refused level " + std::to_string(bad))) << bad;
        // A refusal leaves both the current level and its seed untouched; the record's seed 5 is
        // not applied.
        EXPECT_EQ(manager->CurrentLevelData(), before);
        EXPECT_EQ(before->GenerationSeed(), seed);
    }
}

TEST_F(LevelManagerTest, CampaignLevelIsTheZonesWithAFreshSeed) {
    // City 4 gets its own list, so that its level cannot be mistaken for one of city 0.
    manager->setLunchBreakLevels(4, list(2));
    const struct {
        int city;
        int zone;
        // The city whose list is expected to serve: 15 and -1 fall back to city 0.
        int listCity;
    } cases[] = {{4, 2, 4}, {0, 3, 0}, {15, 1, 0}, {-1, 2, 0}};
    for (auto c : cases) {
        app::ConstantsApp::singlePlayerZoneId = c.zone;
        const Expected e = replay(0, 0, false);
        app::Grid::LevelData* level = manager->Load1PLevelData(c.city);
        ASSERT_NE(level, nullptr) << c.city;
        // Zones count from 1 and list indexes from 0: zone 3 of city 0 is the level at index 2.
        EXPECT_EQ(
            level,
            manager->LunchBreakLevels(c.listCity)[static_cast<std::size_t>(c.zone - 1)].get());
        EXPECT_EQ(level->ID(), c.zone - 1);
        EXPECT_EQ(level->GenerationSeed(), e.seed);
        EXPECT_EQ(pw::Random::randomDouble("def"), e.next);
    }
    // Zone 4 asks for index 3, but city 0 ends at index 2.
    app::ConstantsApp::singlePlayerZoneId = 4;
    eng::LogCapture log;
    EXPECT_EQ(manager->Load1PLevelData(0), nullptr);
    EXPECT_TRUE(log.containsPart("has no level 3"));
}

TEST_F(LevelManagerTest, SecondManagerIsRefusedAndTheFirstStays) {
    eng::LogCapture log;
    auto* second = world.createObject("More levels")->addComponent<LevelManager>();
    EXPECT_TRUE(
        log.contains("Creating a new instance of LevelManager when an instance already exists!"));
    EXPECT_EQ(LevelManager::Instance(), manager);
    // Destroying the refused manager must not clear the instance, which belongs to the first. Only
    // the first one's own destruction does, and after that the fixture's pointer is no longer
    // usable.
    world.destroyImmediate(&second->gameObject());
    EXPECT_EQ(LevelManager::Instance(), manager);
    world.destroyImmediate(&manager->gameObject());
    EXPECT_EQ(LevelManager::Instance(), nullptr);
}

TEST_F(LevelManagerTest, KingdomBackgroundColours) {
    EXPECT_EQ(LevelManager::GetKingdomBackgroundColor(2),
              eng::Color::fromBytes(0x45, 0xD1, 0x5A, 0xFF));
    EXPECT_EQ(LevelManager::GetKingdomBackgroundColor(6),
              eng::Color::fromBytes(0xC1, 0x8E, 0xFF, 0xFF));
    // The nearest values on either side of 0 to 7 give white.
    EXPECT_EQ(LevelManager::GetKingdomBackgroundColor(8), eng::Color::white());
    EXPECT_EQ(LevelManager::GetKingdomBackgroundColor(-1), eng::Color::white());
}

// Runs without the fixture, so no list is set by hand and the levels can only come from the
// assets.
TEST(LevelManagerContentTest, WakesWithTheShippedLevelsWhenTheWorldHasAnAssetStore) {
    eng::World world;
    eng::AssetStore store(test::assetsRoot(), test::assetsRoot() / "Resources");
    // The store has to be in the world before the component is added, because the manager reads
    // its levels as it wakes.
    world.setService(&store);
    eng::LogCapture log;
    auto* manager = world.createObject("Levels")->addComponent<LevelManager>();
    EXPECT_TRUE(log.lines().empty());
    for (int k = 0; k < LevelManager::kKingdomCount; ++k)
        EXPECT_FALSE(manager->KingdomLevels(k).empty()) << k;
    EXPECT_EQ(manager->LunchBreakLevels(14).size(), 16u);
    EXPECT_EQ(manager->Tiles().size(), 6u);
}

}  // namespace
