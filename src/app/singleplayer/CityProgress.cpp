/*
 * Derives a city's progress from its level nodes. The functions that take nodes hold the rules;
 * those that take a city id look up its save record and pass its nodes on, giving 0 without a
 * record.
 */
#include "app/singleplayer/CityProgress.h"

#include <algorithm>

#include "app/data/Database.h"
#include "app/data/SinglePlayerCityData.h"
#include "app/data/save/SinglePlayerCitySaveData.h"

namespace app::CityProgress {

int CurrentFollowers(const std::vector<CityDataNode>& nodes) {
    return static_cast<int>(std::count_if(nodes.begin(), nodes.end(),
                                          [](const CityDataNode& n) { return n.IsCleared; }));
}

int TotalFollowers(const std::vector<CityDataNode>& nodes) {
    return static_cast<int>(nodes.size());
}

float FillFraction(const std::vector<CityDataNode>& nodes) {
    // Without nodes the division below would be 0 by 0. With 3 of 12 nodes cleared the result is
    // 0.25.
    if (nodes.empty()) return 0;
    return std::clamp(
        static_cast<float>(CurrentFollowers(nodes)) / static_cast<float>(TotalFollowers(nodes)),
        0.0f, 1.0f);
}

SinglePlayerCitySaveData* CitySave(int cityId) {
    const SinglePlayerCityData* city = Database::Cities().get(cityId);
    return city ? city->SaveData() : nullptr;
}

int CurrentFollowers(int cityId) {
    SinglePlayerCitySaveData* save = CitySave(cityId);
    return save ? CurrentFollowers(save->ZoneNodes()) : 0;
}

float CalculateFillAmount(int cityId) {
    SinglePlayerCitySaveData* save = CitySave(cityId);
    return save ? FillFraction(save->ZoneNodes()) : 0;
}

bool IsNodeOpen(const std::vector<CityDataNode>& nodes, int index) {
    if (index < 0 || index >= static_cast<int>(nodes.size())) return false;
    // The previous node's UnlockNextNode decides, not its IsCleared, so a level can be open
    // although the one before it doesn't count as a follower.
    return index == 0 || nodes[static_cast<std::size_t>(index) - 1].UnlockNextNode;
}

}  // namespace app::CityProgress
