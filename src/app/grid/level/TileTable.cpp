/*
 * Builds the ordered list of tile definitions from a JSON list of names, or from the built-in
 * order when that list cannot be used. Load fetches the text and passes it to LoadFromJson, which
 * filters the names, builds a separate table and takes it over only if it passes the fill check.
 * Both return false after a fallback, yet the table is filled and usable then too.
 */
#include "app/grid/level/TileTable.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/assets/asset_store.h"
#include "engine/json/record.h"
#include "engine/log.h"

namespace app::Grid {

namespace {

// The member's name is the key read from the file.
struct TileTableFile {
    std::vector<std::string> tiles;
    ENG_FIELDS(tiles)
};

// Asks for kingdom 0, the strictest case: TileCandy is refused there, so a list of only TileCandy
// and TileSinglePlayerDrop does not count as fillable.
bool offersFill(const std::vector<TileDataPtr>& tiles) {
    return std::any_of(tiles.begin(), tiles.end(), [](const TileDataPtr& tile) {
        return TileTable::FillMayUse(tile->Type(), 0);
    });
}

}  // namespace

// Find searches the list as it grows, so the first mention of a kind fixes its position.
TileTable::TileTable(const std::vector<TileType>& kinds) {
    for (TileType kind : kinds)
        if (!Find(kind)) tiles_.push_back(std::make_shared<TileData>(kind));
}

TileTable TileTable::Default() {
    return TileTable({TileType::TileDairy, TileType::TileMeat, TileType::TileGrain,
                      TileType::TileVeg, TileType::TileCandy, TileType::TileSinglePlayerDrop});
}

const TileDataPtr& TileTable::Find(TileType type) const {
    // Gives the reference something to point at when the kind is absent; it stays null.
    static const TileDataPtr none;
    for (const TileDataPtr& tile : tiles_)
        if (tile->Type() == type) return tile;
    return none;
}

// TileCandy is allowed in every kingdom but 0. TileSinglePlayerDrop falls to the default and is
// never used for filling, although it has a definition in the table.
bool TileTable::FillMayUse(TileType type, int kingdomId) {
    switch (type) {
        case TileType::TileDairy:
        case TileType::TileMeat:
        case TileType::TileGrain:
        case TileType::TileVeg:
            return true;
        case TileType::TileCandy:
            return kingdomId != 0;
        default:
            return false;
    }
}

bool TileTable::Load(eng::AssetStore& store) {
    std::optional<std::string> text = store.loadResourceText(kAssetPath);
    if (!text) {
        eng::Log::error("TileTable: no data asset at " + std::string(kAssetPath) +
                        "; using the built-in order");
        *this = Default();
        return false;
    }
    return LoadFromJson(*text, kAssetPath);
}

bool TileTable::LoadFromJson(std::string_view text, std::string_view source) {
    TileTableFile file;
    // A parse failure ends here, before any name is looked at.
    if (eng::JsonStatus status = eng::fromJsonOverwrite(text, file); !status) {
        eng::Log::error("TileTable: cannot read " + std::string(source) + ": " + status.error +
                        "; using the built-in order");
        *this = Default();
        return false;
    }
    std::vector<TileType> kinds;
    for (const std::string& name : file.tiles) {
        std::optional<TileType> kind = TileTypeFromName(name);
        // The last two kinds have valid names but are refused like unknown ones, so they never get
        // a definition.
        if (!kind || *kind == TileType::TileBlank || *kind == TileType::TileSpecialNoMatch) {
            eng::Log::warning("TileTable: unknown tile kind \"" + name + "\" skipped");
        } else if (std::find(kinds.begin(), kinds.end(), *kind) != kinds.end()) {
            eng::Log::warning("TileTable: tile kind \"" + name + "\" listed twice; kept the first");
        } else {
            kinds.push_back(*kind);
        }
    }
    // Built aside so that the current table stays untouched until the check is done. Taking it
    // over brings new definition objects; pointers obtained earlier stay alive but no longer match
    // what Find returns.
    TileTable loaded(kinds);
    if (!offersFill(loaded.tiles_)) {
        eng::Log::error("TileTable: " + std::string(source) +
                        " has no kind the board can be filled with; using the built-in order");
        *this = Default();
        return false;
    }
    *this = std::move(loaded);
    return true;
}

}  // namespace app::Grid
