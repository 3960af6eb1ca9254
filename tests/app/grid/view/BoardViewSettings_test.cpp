// The board data file: the shipped one loads cleanly; bad input falls back.
#include <gtest/gtest.h>

#include "app/grid/view/BoardViewFixture.h"
#include "app/grid/view/BoardViewSettings.h"
#include "engine/log.h"

namespace {

using app::BoardViewSettings;

// Loads the board settings from the shipped assets and from short JSON strings, and compares the
// results. The shipped data must log nothing and bring two skeletons that hold the animations and
// skins looked up here. Text that is not JSON gives the defaults and a log entry, while one bad
// value costs that field alone and its neighbours are still read. Each log capture is created
// before the load, or it would miss what the load reports.
TEST(BoardViewSettingsFile, ShippedDataLoadsWithoutComplaint) {
    eng::LogCapture log;
    eng::AssetStore store(test::assetsRoot() / "AssetBundles", test::assetsRoot() / "Resources");
    const BoardViewSettings s = BoardViewSettings::load(store.resources());
    // Each captured entry becomes a failure of its own, so a broken data file shows all its
    // complaints in one run.
    for (const auto& line : log.lines())
        ADD_FAILURE() << line.text;
    EXPECT_FLOAT_EQ(s.cellSwapTweenDuration, 0.25f);
    EXPECT_EQ(s.matchParticleTemplateCount, 3);
    EXPECT_FLOAT_EQ(s.waits.convertTileLongRecipe, 2.5f);
    ASSERT_NE(s.tileSkeleton, nullptr);
    ASSERT_NE(s.blockSkeleton, nullptr);
    const auto* pop = s.tileSkeleton->findAnimation("tile_pop");
    ASSERT_NE(pop, nullptr);
    // Fatal on a wrong count, because the next check indexes the first event.
    ASSERT_EQ(pop->events.size(), 1u);
    EXPECT_EQ(pop->events[0].name, "burst_effect");
    for (const char* skin :
         {"tile_green_seasoning_mustard", "tile_hashtag_special_burst", "tile_rainbow_cross"})
        EXPECT_NE(s.tileSkeleton->findSkin(skin), nullptr) << skin;
    EXPECT_NE(s.blockSkeleton->findAnimation("break_sauce"), nullptr);
}

TEST(BoardViewSettingsFile, MalformedTextKeepsTheDefaults) {
    eng::LogCapture log;
    const BoardViewSettings s = BoardViewSettings::fromJson("{not json", "test");
    EXPECT_TRUE(log.containsPart("is not a JSON object"));
    EXPECT_EQ(s.defaultCellSize, BoardViewSettings{}.defaultCellSize);
}

TEST(BoardViewSettingsFile, ABadValueKeepsItsDefaultOnly) {
    eng::LogCapture log;
    // Good and bad values share one text. The array for cellSpacing and the string for the
    // duration keep their defaults, the count of 0 is raised to 1, and the curve and the
    // spawnBlock wait are taken as written.
    const BoardViewSettings s = BoardViewSettings::fromJson(
        R"({"cellSpacing":[1],"matchParticleTemplateCount":0,
            "gridCurves":{"cellSwapTweenDuration":"fast","tileDropAnimCurve":{"keys":[{"time":0,"value":0},{"time":1,"value":2}]}},
            "waits":{"spawnBlock":0.75}})",
        "test");
    EXPECT_TRUE(log.containsPart("bad value for cellSpacing"));
    EXPECT_TRUE(log.containsPart("bad value for gridCurves.cellSwapTweenDuration"));
    EXPECT_EQ(s.cellSpacing, BoardViewSettings{}.cellSpacing);
    EXPECT_FLOAT_EQ(s.cellSwapTweenDuration, BoardViewSettings{}.cellSwapTweenDuration);
    EXPECT_EQ(s.matchParticleTemplateCount, 1) << "at least one template";
    EXPECT_TRUE(log.containsPart("matchParticleTemplateCount out of 1..16"));
    // The upper end of the range: 100000 is brought down to 16.
    EXPECT_EQ(BoardViewSettings::fromJson(R"({"matchParticleTemplateCount":100000})", "test")
                  .matchParticleTemplateCount,
              16);
    // The curve's last key is value 2 at time 1, so evaluating at 1 must give 2.
    EXPECT_FLOAT_EQ(s.tileDropAnimCurve(1), 2);
    EXPECT_FLOAT_EQ(s.waits.spawnBlock, 0.75f);
}

}  // namespace
