// One player's match state as a rejoin snapshot carries it. It comes from
// the other phone: the reader of a snapshot clamps what the rules bound.
#pragma once

#include <cstdint>

#include "app/data/SeasoningTileType.h"
#include "app/data/TileType.h"
#include "app/data/online/AccountData.h"
#include "engine/json/serial_map.h"

namespace app::Network {

struct PlayerData {
    float score = 0;
    eng::SerialMap<TileType, std::int32_t> tileInventory;
    eng::SerialMap<SeasoningTileType, std::int32_t> seasonInventory;
    AccountData accountData;
    float cascadeChance = 0;
    float seasoningSpawnChance = 0;
    std::int32_t turnsCompleted = 0;

    template <class V>
    void visitFields(V&& v) {
        v("score", score);
        v("tileInventory", tileInventory);
        v("seasonInventory", seasonInventory);
        v("accountData", accountData);
        v("cascadeChance", cascadeChance);
        v("seasoningSpawnChance", seasoningSpawnChance);
        v("turnsCompleted", turnsCompleted);
    }
};

}  // namespace app::Network
