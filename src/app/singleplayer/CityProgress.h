// How far the player has come in a campaign city, as every campaign screen
// counts it: in levels, not in the follower goals of the levels. A city's
// "followers" are its cleared level nodes, its total is its node count, and
// its fill is their share (0 for a city without nodes). The rules of which
// node is open live here too, so the map and its tests agree.
#pragma once

#include <vector>

#include "app/data/save/CityDataNode.h"

namespace app {

class SinglePlayerCitySaveData;

namespace CityProgress {

int CurrentFollowers(const std::vector<CityDataNode>& nodes);
int TotalFollowers(const std::vector<CityDataNode>& nodes);
float FillFraction(const std::vector<CityDataNode>& nodes);

// The city's save record (made on first use); null before the saves exist
// or for an id the city manifest lacks.
SinglePlayerCitySaveData* CitySave(int cityId);
// The counts of that city; 0 when it has no record.
int CurrentFollowers(int cityId);
float CalculateFillAmount(int cityId);

// Node 0 is always open; node i once node i - 1 has been finished.
bool IsNodeOpen(const std::vector<CityDataNode>& nodes, int index);

}  // namespace CityProgress

}  // namespace app
