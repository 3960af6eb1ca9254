// The campaign report from a handful of made-up runs: rates and stars over
// all runs, moves left over the won runs only, the objective most often left
// open, the CSV row and the summary's never-won list.
#include "sim/CampaignReport.h"

#include <sstream>

#include <gtest/gtest.h>

namespace {

// Made-up runs go through sim::SummariseLevels, which groups them into one summary per city and
// zone, and the summaries then feed the CSV writer and the text report. reportRun builds one run,
// while reportContent supplies the shipped data that the levels' objectives are read from.
sim::LevelResult reportRun(int city, int zone, bool won, int stars, int movesLeft,
                           std::string open = "") {
    sim::LevelResult r;
    r.city = city;
    r.zone = zone;
    r.won = won;
    r.stars = stars;
    r.movesLeft = movesLeft;
    r.moveLimit = 25;
    r.open = std::move(open);
    return r;
}

const sim::SimContent& reportContent() {
    // Static, so the content is loaded on the first call only and the returned reference stays
    // valid for later tests.
    static const sim::SimContent loaded = *sim::SimContent::Load(sim::SimContent::DefaultAssets());
    return loaded;
}

TEST(CampaignReport, SummarisesEachLevelFromItsRuns) {
    // The run for city 0 comes last, so the sorted result cannot simply follow the input order.
    const std::vector<sim::LevelResult> runs{
        reportRun(1, 2, true, 3, 12),           reportRun(1, 2, true, 1, 4),
        reportRun(1, 2, false, 0, 0, "Meat 3"), reportRun(1, 2, false, 0, 0, "Meat 3 Likes 20"),
        reportRun(0, 1, true, 3, 29),
    };
    const auto levels = sim::SummariseLevels(reportContent(), runs);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].city, 0);  // city then zone order
    const sim::LevelSummary& s = levels[1];
    EXPECT_EQ(s.runs, 4);
    EXPECT_EQ(s.wins, 2);
    EXPECT_DOUBLE_EQ(s.WinRate(), 0.5);
    // Lost runs count as zero stars: (3 + 1 + 0 + 0) / 4 = 1.0. Moves left skip them: (12 + 4) / 2
    // = 8.0, and the minimum is 4, not 0.
    EXPECT_DOUBLE_EQ(s.starsMean, 1.0);
    EXPECT_EQ(s.starsMin, 0);
    EXPECT_EQ(s.starsMax, 3);
    EXPECT_DOUBLE_EQ(s.movesLeftMean, 8.0);
    EXPECT_EQ(s.movesLeftMin, 4);
    // Meat 3 is open in both lost runs, Likes 20 in only one.
    EXPECT_EQ(s.mostOpen, "Meat 3");
    EXPECT_EQ(s.moveLimit, 25);
    // The level's own objectives, from the shipped data.
    EXPECT_NE(s.objectives.find("Likes"), std::string::npos);
    EXPECT_EQ(s.objectives.find("Moves"), std::string::npos);

    std::ostringstream csv;
    sim::WriteCampaignCsv(csv, levels);
    const std::string text = csv.str();
    // A search back from position 0 can match only there, so this tests how the text begins.
    EXPECT_EQ(text.rfind("city,level,objectives,move_limit,runs,wins,win_rate,", 0), 0u);
    // The newlines at both ends pin this to one whole row. The objectives are taken from the
    // summary, so a change in the shipped data does not break the match.
    EXPECT_NE(text.find("\n1,2," + s.objectives + ",25,4,2,0.500,1.00,0,3,8.0,4,Meat 3,0\n"),
              std::string::npos)
        << text;
}

TEST(CampaignReport, TheSummaryNamesTheLevelsNeverWon) {
    const std::vector<sim::LevelResult> runs{
        reportRun(3, 12, false, 0, 0, "Drop 1"),
        reportRun(3, 12, false, 0, 0, "Drop 1"),
        reportRun(3, 13, true, 2, 6),
        reportRun(3, 13, false, 0, 0, "Likes 40"),
    };
    const std::string text = sim::CampaignSummaryText(sim::SummariseLevels(reportContent(), runs));
    // One win in four runs over both levels gives 0.250.
    EXPECT_NE(text.find("campaign levels 2 runs 4 won 1 win rate 0.250"), std::string::npos)
        << text;
    // Level 3/12 lost both its runs, so it is listed as never won with what stayed open. Level
    // 3/13 won one of two, so it belongs in the second list.
    EXPECT_NE(text.find("never won 1: 3/12 (Drop 1 open)"), std::string::npos) << text;
    EXPECT_NE(text.find("lost in some runs 1: 3/13 1/2"), std::string::npos) << text;
}

TEST(CampaignReport, NoRunsNoLevels) {
    EXPECT_TRUE(sim::SummariseLevels(reportContent(), {}).empty());
    // Even with nothing to average, the text must still state its zero counts.
    EXPECT_NE(sim::CampaignSummaryText({}).find("campaign levels 0 runs 0"), std::string::npos);
}

}  // namespace
