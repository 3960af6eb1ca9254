// The board's tile table: one shared definition per tile kind, in the order
// authored in "Data/Levels/TileTable". The generator, the refill and the move
// search take their candidates in this order, so both phones of a match must
// hold the same table: the order is data, never sorted or hashed.
//
//   {"tiles":["TileDairy","TileMeat","TileGrain","TileVeg","TileCandy","TileSinglePlayerDrop"]}
//
// A missing or unreadable file, or one without a kind the fill can use,
// falls back to that built-in order with an error; unknown and repeated
// names, and the placeholder and cross kinds (never dealt), are skipped with
// a warning.
#pragma once

#include <string_view>
#include <vector>

#include "app/grid/level/TileData.h"

namespace eng {
class AssetStore;
}

namespace app::Grid {

class TileTable {
public:
    static constexpr std::string_view kAssetPath = "Data/Levels/TileTable";

    TileTable() = default;
    // Fresh shared definitions of these kinds, in this order (repeats dropped).
    explicit TileTable(const std::vector<TileType>& kinds);
    // The shipped order, for when the data cannot be read.
    static TileTable Default();

    bool Load(eng::AssetStore& store);
    bool LoadFromJson(std::string_view text, std::string_view source);

    const std::vector<TileDataPtr>& Tiles() const { return tiles_; }
    // The shared definition of a kind; null when the table lacks it.
    const TileDataPtr& Find(TileType type) const;
    bool empty() const { return tiles_.empty(); }
    std::size_t size() const { return tiles_.size(); }

    // Whether the generator's fill may place this kind on a level of the kingdom.
    static bool FillMayUse(TileType type, int kingdomId);

private:
    std::vector<TileDataPtr> tiles_;
};

}  // namespace app::Grid
