/*
 * Turns single run results into one summary per level and writes those summaries as CSV and as
 * console text. SummariseLevels does the gathering and takes the objective names from the content
 * through ObjectivesText. Both writers work from the summaries alone, so the console totals are
 * rebuilt from the per-level means and counts. Objectives are written as a name, a space and a
 * number, and the search for the objective left open most often relies on that shape.
 */
#include "sim/CampaignReport.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <sstream>

#include "app/grid/level/LevelData.h"

#include "sim/ObjectiveName.h"

namespace sim {

namespace {

// Fixed decimals keep the columns even: 2.0/3 with 3 decimals gives "0.667".
std::string reportFixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

std::string ObjectivesText(const app::Grid::LevelData& level) {
    std::string text;
    for (const auto& entry : level.SinglePlayerObjectives()) {
        // The move limit is skipped because the summary carries it in a field of its own.
        if (entry.objective == app::SinglePlayerObjectiveType::None ||
            entry.objective == app::SinglePlayerObjectiveType::MoveLimit)
            continue;
        if (!text.empty()) text += ' ';
        text +=
            std::string(objectiveShortName(entry.objective)) + " " + std::to_string(entry.value);
    }
    return text;
}

std::vector<LevelSummary> SummariseLevels(const SimContent& content,
                                          const std::vector<LevelResult>& runs) {
    // The map's key order gives the promised city then zone order. It holds pointers into `runs`,
    // which outlives it.
    std::map<std::pair<int, int>, std::vector<const LevelResult*>> byLevel;
    for (const auto& run : runs)
        byLevel[{run.city, run.zone}].push_back(&run);
    std::vector<LevelSummary> levels;
    for (const auto& [key, list] : byLevel) {
        LevelSummary s;
        s.city = key.first;
        s.zone = key.second;
        // A run whose city or zone is outside the content, or whose level is null there, still
        // gets a summary, only with empty objectives. Zones count from 1, hence the minus 1.
        if (s.city >= 0 && s.city < SimContent::kCities) {
            const auto& city = content.cities[static_cast<std::size_t>(s.city)];
            if (s.zone >= 1 && s.zone <= static_cast<int>(city.size()) &&
                city[static_cast<std::size_t>(s.zone - 1)])
                s.objectives = ObjectivesText(*city[static_cast<std::size_t>(s.zone - 1)]);
        }
        std::map<std::string, int> open;
        int stars = 0, movesLeft = 0;
        // Starts at the top score so that the first run's stars can lower it; a list from the map
        // has at least one run.
        s.starsMin = 3;
        for (const LevelResult* r : list) {
            ++s.runs;
            s.moveLimit = std::max(s.moveLimit, r->moveLimit);
            // A failed run also stays in `runs`, so it still weighs on the win rate.
            if (!r->ok) ++s.failures;
            stars += r->stars;
            s.starsMin = std::min(s.starsMin, r->stars);
            s.starsMax = std::max(s.starsMax, r->stars);
            if (r->won) {
                movesLeft += r->movesLeft;
                // The first win sets the minimum outright, since the starting 0 would otherwise
                // stay the smallest.
                s.movesLeftMin =
                    s.wins == 0 ? r->movesLeft : std::min(s.movesLeftMin, r->movesLeft);
                ++s.wins;
            } else if (!r->open.empty()) {
                // The first open objective names what stopped the run.
                ++open[r->open.substr(0, r->open.find(' ', r->open.find(' ') + 1))];
            }
        }
        s.starsMean = s.runs > 0 ? static_cast<double>(stars) / s.runs : 0;
        s.movesLeftMean = s.wins > 0 ? static_cast<double>(movesLeft) / s.wins : 0;
        int most = 0;
        // The strict comparison settles ties in the map's order: with "Drop 1" and "Meat 5" both
        // at 2, "Drop 1" is named.
        for (const auto& [what, n] : open)
            if (n > most) {
                most = n;
                s.mostOpen = what;
            }
        levels.push_back(std::move(s));
    }
    return levels;
}

// Fields are not quoted, so a text holding a comma would shift the columns after it. The values
// must keep the order of the heading.
void WriteCampaignCsv(std::ostream& out, const std::vector<LevelSummary>& levels) {
    out << "city,level,objectives,move_limit,runs,wins,win_rate,stars_mean,stars_min,stars_max,"
           "moves_left_mean,moves_left_min,most_open,failures\n";
    for (const auto& s : levels)
        out << s.city << ',' << s.zone << ',' << s.objectives << ',' << s.moveLimit << ',' << s.runs
            << ',' << s.wins << ',' << reportFixed(s.WinRate(), 3) << ','
            << reportFixed(s.starsMean, 2) << ',' << s.starsMin << ',' << s.starsMax << ','
            << reportFixed(s.movesLeftMean, 1) << ',' << s.movesLeftMin << ',' << s.mostOpen << ','
            << s.failures << '\n';
}

std::string CampaignSummaryText(const std::vector<LevelSummary>& levels) {
    int runs = 0, wins = 0, stars = 0, failures = 0;
    std::vector<std::string> neverWon, sometimesLost;
    std::array<int, 4> byStars{};
    for (const auto& s : levels) {
        runs += s.runs;
        wins += s.wins;
        failures += s.failures;
        // Recovers the whole star total from the mean. For 7 stars in 3 runs the mean is 2.333...,
        // and the added half keeps a product just under 7 from being cut to 6.
        stars += static_cast<int>(s.starsMean * s.runs + 0.5);
        const std::string name = std::to_string(s.city) + "/" + std::to_string(s.zone);
        if (s.wins == 0)
            neverWon.push_back(name + (s.mostOpen.empty() ? "" : " (" + s.mostOpen + " open)"));
        else if (s.wins < s.runs)
            sometimesLost.push_back(name + " " + std::to_string(s.wins) + "/" +
                                    std::to_string(s.runs));
        // A mean of 1.5 counts under 2 and 1.25 under 1; the clamp keeps the index inside the four
        // slots.
        ++byStars[static_cast<std::size_t>(std::clamp(static_cast<int>(s.starsMean + 0.5), 0, 3))];
    }
    std::ostringstream text;
    // The rates are taken over all runs, so a level with more runs weighs more. Zero runs give 0
    // instead of a division by zero.
    text << "campaign levels " << levels.size() << " runs " << runs << " won " << wins
         << " win rate " << reportFixed(runs > 0 ? static_cast<double>(wins) / runs : 0, 3)
         << " stars " << reportFixed(runs > 0 ? static_cast<double>(stars) / runs : 0, 2)
         << " failures " << failures << "\n";
    text << "levels by rounded mean stars: 0 " << byStars[0] << ", 1 " << byStars[1] << ", 2 "
         << byStars[2] << ", 3 " << byStars[3] << "\n";
    text << "never won " << neverWon.size();
    // The address tells the first name from the rest, giving "never won 2: 0/3, 4/7"; an empty
    // list leaves just the count.
    for (const auto& name : neverWon)
        text << (&name == &neverWon.front() ? ": " : ", ") << name;
    text << "\nlost in some runs " << sometimesLost.size();
    for (const auto& name : sometimesLost)
        text << (&name == &sometimesLost.front() ? ": " : ", ") << name;
    text << "\n";
    return text.str();
}

}  // namespace sim
