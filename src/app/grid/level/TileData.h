// A tile definition. The tile table holds one shared definition per kind and
// every generated or hand-made layout points at those very objects; only a
// board rebuilt from a received snapshot makes definitions of its own, which
// then carry the tile's special and seasoning kinds.
#pragma once

#include <memory>

#include "app/grid/level/BoardTypes.h"

namespace app::Grid {

class TileData {
public:
    TileData() = default;
    explicit TileData(TileType type) : type_(type) {}
    TileData(TileType type, app::SpecialTileType special, app::SeasoningTileType seasoning)
        : type_(type), special_(special), seasoning_(seasoning) {}

    TileType Type() const { return type_; }
    void setType(TileType type) { type_ = type; }
    app::SpecialTileType SpecialTileType() const { return special_; }
    void setSpecialTileType(app::SpecialTileType special) { special_ = special; }
    app::SeasoningTileType SeasoningTileType() const { return seasoning_; }
    void setSeasoningTileType(app::SeasoningTileType seasoning) { seasoning_ = seasoning; }
    // Cells of such a definition take no seasoning tile and no random block at set-up.
    bool IsForcedGenerationMatch() const { return forcedGenerationMatch_; }
    void setIsForcedGenerationMatch(bool forced) { forcedGenerationMatch_ = forced; }

private:
    TileType type_ = TileType::TileDairy;
    app::SpecialTileType special_ = app::SpecialTileType::None;
    app::SeasoningTileType seasoning_ = app::SeasoningTileType::None;
    bool forcedGenerationMatch_ = false;
};

using TileDataPtr = std::shared_ptr<TileData>;

}  // namespace app::Grid
