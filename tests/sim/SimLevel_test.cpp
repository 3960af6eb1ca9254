// Campaign levels played by the computer through the single-player scene:
// the authored meals and concrete levels play to their end, a seed plays
// the same level twice, and the two-player matches of the same session are
// untouched by a campaign level before them.
#include "sim/SimLevel.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "sim/CampaignReport.h"
#include "sim/SimMatch.h"

namespace {

const sim::SimContent& levelContent() {
    static const sim::SimContent loaded = *sim::SimContent::Load(sim::SimContent::DefaultAssets());
    return loaded;
}

sim::LevelOptions levelAt(int city, int zone, std::int32_t seed) {
    sim::LevelOptions options;
    options.city = city;
    options.zone = zone;
    options.seed = seed;
    return options;
}

struct LevelCase {
    int city;
    int zone;
    const char* objective;  // as the report names it
};

// Every objective kind the campaign uses, on one level each.
const LevelCase kLevelCases[] = {
    {0, 2, "Meat"},  {0, 3, "Ice"},      {0, 4, "Drop"},   {5, 3, "Jelly"},
    {1, 5, "Meals"}, {1, 9, "Concrete"}, {14, 16, "Drop"},
};

TEST(SimLevel, EveryObjectiveKindPlaysToItsEndWithoutWarnings) {
    const sim::SimContent& shipped = levelContent();
    sim::SimSession session(shipped);
    for (const LevelCase& c : kLevelCases) {
        SCOPED_TRACE(std::to_string(c.city) + "/" + std::to_string(c.zone));
        const auto& level =
            shipped.cities[static_cast<std::size_t>(c.city)][static_cast<std::size_t>(c.zone - 1)];
        ASSERT_NE(sim::ObjectivesText(*level).find(c.objective), std::string::npos);
        eng::LogCapture log;
        const sim::LevelResult r = session.PlayLevel(levelAt(c.city, c.zone, 3));
        EXPECT_TRUE(r.ok) << r.error;
        EXPECT_GT(r.moveLimit, 0);
        EXPECT_GE(r.movesLeft, 0);
        EXPECT_LE(r.movesLeft, r.moveLimit);
        // A win leaves nothing open and earns at least one star; a loss none.
        EXPECT_EQ(r.won, r.open.empty()) << r.open;
        EXPECT_EQ(r.won, r.stars > 0);
        for (const auto& line : log.lines())
            EXPECT_LT(line.level, eng::LogLevel::Warning) << line.text;
    }
}

TEST(SimLevel, TheSameSeedPlaysTheSameLevel) {
    sim::SimSession session(levelContent());
    const sim::LevelResult a = session.PlayLevel(levelAt(1, 5, 11));
    session.PlayLevel(levelAt(2, 9, 4));
    const sim::LevelResult b = session.PlayLevel(levelAt(1, 5, 11));
    EXPECT_EQ(sim::FormatLevel(a), sim::FormatLevel(b));
}

TEST(SimLevel, AnUnknownLevelIsRefused) {
    sim::SimSession session(levelContent());
    const sim::LevelResult r = session.PlayLevel(levelAt(0, 17, 1));
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("has no level 17"), std::string::npos);
}

// The campaign's flow switches end with the level: a two-player match
// after it plays as it plays in a session of its own.
TEST(SimLevel, ATwoPlayerMatchAfterALevelIsUnchanged) {
    const sim::SimContent& shipped = levelContent();
    sim::SimOptions options;
    options.seed = 7;
    const sim::SimResult alone = sim::PlayMatch(shipped, options);
    sim::SimSession session(shipped);
    session.PlayLevel(levelAt(1, 5, 2));
    const sim::SimResult after = session.Play(options);
    EXPECT_EQ(sim::FormatResult(1, 7, alone), sim::FormatResult(1, 7, after));
}

}  // namespace
