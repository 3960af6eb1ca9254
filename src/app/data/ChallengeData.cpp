/*
 * Reads the challenge files into a list sorted by id, and works out the grid and follower total of
 * a single record. LoadAll() parses each file, asks Problem() whether the record is usable and
 * then checks its id against those already kept; a file failing any step is logged and skipped, so
 * one bad file does not stop the rest.
 */
#include "app/data/ChallengeData.h"

#include <algorithm>

#include "engine/assets/asset_store.h"
#include "engine/json/record.h"
#include "engine/log.h"

namespace app {

int ChallengeData::Columns() const {
    return MapDimensions.empty() ? 1 : std::max(1, MapDimensions[0]);
}

int ChallengeData::Rows() const {
    const int given = MapDimensions.size() < 2 ? 1 : std::max(1, MapDimensions[1]);
    const int cols = Columns();
    // Rounds up so that a part-filled last row counts: 7 nodes in 3 columns give (7 + 2) / 3 = 3
    // rows, even if the data asks for 2. Columns() is at least 1, so the division cannot be by
    // zero.
    const int needed = (static_cast<int>(Nodes.size()) + cols - 1) / cols;
    return std::max(given, needed);
}

int ChallengeData::TotalFollowers() const {
    int total = 0;
    for (const ChallengeDataNode& node : Nodes)
        total += node.FollowerValue;
    return total;
}

// Returns the first reason found, so a record with several faults shows them one at a time.
std::string ChallengeData::Problem() const {
    if (Nodes.empty()) return "it has no nodes";
    for (const ChallengeDataNode& node : Nodes)
        if (node.FollowerValue < 1) return "a node is worth less than one follower";
    if (rewards.size() != thresholds.size()) return "its rewards and thresholds differ in number";
    if (NumDiamondsToEnter < 0) return "its entry fee is negative";
    return {};
}

std::vector<ChallengeData> ChallengeData::LoadAll(eng::AssetStore& store) {
    std::vector<ChallengeData> all;
    for (const eng::TextAsset& file : store.loadAllResourceTexts(kFolder)) {
        eng::JsonResult<ChallengeData> read = eng::fromJson<ChallengeData>(file.text);
        if (!read) {
            eng::Log::error("[ChallengeData] " + file.name + " does not read: " + read.error);
            continue;
        }
        if (const std::string problem = read.value->Problem(); !problem.empty()) {
            eng::Log::error("[ChallengeData] " + file.name + " is left out: " + problem);
            continue;
        }
        const int id = read.value->ID;
        // The file read first keeps the id, so the result depends on the order in which the store
        // lists the files.
        if (std::any_of(all.begin(), all.end(),
                        [id](const ChallengeData& c) { return c.ID == id; })) {
            eng::Log::error("[ChallengeData] " + file.name + " repeats challenge id " +
                            std::to_string(id) + "; left out");
            continue;
        }
        all.push_back(std::move(*read.value));
    }
    // Ids are unique by now, so the order is fully determined.
    std::sort(all.begin(), all.end(),
              [](const ChallengeData& a, const ChallengeData& b) { return a.ID < b.ID; });
    return all;
}

}  // namespace app
