// The art packages of kingdoms and campaign cities a match does not need:
// a two-player match keeps only the current kingdom's background package, a
// campaign level only the current city's two packages. What is dropped opens
// again on its next request, so dropping too much costs a reload, never art.
#include "app/data/Database.h"
#include "app/data/save/PlayerData.h"
#include "app/shell/Main.h"
#include "engine/world.h"

namespace app {

namespace {

constexpr int kNone = -1;

}  // namespace

void Main::UnloadKingdomAssetsExceptCurrent(const eng::World& world) {
    if (!world.service<Database>()) return;
    // The saved ids rather than their progress records, which would be made
    // (and marked for saving) on first use.
    const Save::PlayerData* player = Database::PlayerData();
    const int keep = player ? player->KingdomID() : kNone;
    for (const auto& [id, kingdom] : Database::Kingdoms())
        if (id != keep) kingdom.UnloadAssetBundle();
}

void Main::UnloadCityAssetsExceptCurrent(const eng::World& world) {
    if (!world.service<Database>()) return;
    const Save::PlayerData* player = Database::PlayerData();
    const int keep = player ? player->LunchBreakCityID() : kNone;
    for (const auto& [id, city] : Database::Cities()) {
        if (id == keep) continue;
        city.UnloadAssetBundle();
        city.UnloadMenuAssetBundle();
    }
}

}  // namespace app
