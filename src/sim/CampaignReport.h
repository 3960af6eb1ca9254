// The campaign report: the level runs gathered per level (win rate, stars
// and moves left), written as CSV for the plot script and summed up for the
// console. A level counts as winnable when the computer won it at least
// once.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "sim/SimContent.h"
#include "sim/SimLevel.h"

namespace sim {

struct LevelSummary {
    int city = 0;
    int zone = 1;
    std::string objectives;  // "Likes 100 Meat 13", without the move limit
    int moveLimit = 0;
    int runs = 0;
    int wins = 0;
    int failures = 0;  // runs that stopped early (a runner error)
    double starsMean = 0;
    int starsMin = 0;
    int starsMax = 0;
    // Over the won runs only (0 when none was won).
    double movesLeftMean = 0;
    int movesLeftMin = 0;
    // The objective left open most often in the lost runs, "Drop 1".
    std::string mostOpen;

    double WinRate() const { return runs > 0 ? static_cast<double>(wins) / runs : 0; }
};

// One entry per level that has runs, in city then zone order.
std::vector<LevelSummary> SummariseLevels(const SimContent& content,
                                          const std::vector<LevelResult>& runs);

// "city,level,objectives,move_limit,runs,wins,win_rate,..." and one row a level.
void WriteCampaignCsv(std::ostream& out, const std::vector<LevelSummary>& levels);

// A few lines: levels, runs, the overall win rate and stars, the levels
// never won and those lost in some runs.
std::string CampaignSummaryText(const std::vector<LevelSummary>& levels);

// The level's objectives as the report names them, without the move limit.
std::string ObjectivesText(const app::Grid::LevelData& level);

}  // namespace sim
