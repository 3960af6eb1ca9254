// One board effect of a recipe tier, and the parser of a tier's effect text.
//
// A tier is written as bracketed groups, [Effect:Tile:Tile][Effect], and all
// sets parsed from one text hold one tile list: the tiles of the text's last
// group. The recipe in a match takes tile i of that list for the set at
// position i, so the data names every group's tile, in group order, in its
// last group. The list is shared on purpose; TileAt is the bounds-checked
// read, and ValidateEffectSets repairs a list too short for its sets.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/data/RecipeEffect.h"
#include "app/data/TileType.h"

namespace app {

using TileTypeList = std::vector<TileType>;

class RecipeEffectSet {
public:
    RecipeEffectSet(RecipeEffect effect, std::shared_ptr<const TileTypeList> tiles);

    RecipeEffect Effect() const { return effect_; }
    // The tier's shared list (never null; possibly empty).
    const TileTypeList& TileTypes() const { return *tiles_; }
    // Entry i of the list, or none past its end.
    std::optional<TileType> TileAt(std::size_t index) const;
    bool SharesTilesWith(const RecipeEffectSet& other) const { return tiles_ == other.tiles_; }

private:
    friend bool ValidateEffectSets(std::vector<RecipeEffectSet>&, std::string_view);
    RecipeEffect effect_;
    std::shared_ptr<const TileTypeList> tiles_;
};

using RecipeEffectSets = std::vector<RecipeEffectSet>;

// Replaces `out` with the sets of `text`. Unknown effect names log "Error
// parsing recipe effect." and give CONVERSION; unknown tile names log "Error
// parsing tile type." and give TileDairy. An empty text gives no sets.
void ParseEffectSets(std::string_view text, RecipeEffectSets& out);

// The tile the set at `position` works on: entry `position` of the list.
std::optional<TileType> TileForSet(const RecipeEffectSets& sets, std::size_t position);

// Load-time check of one tier (`where` names it in the log): every set that
// works on a tile must find it at its position, and a designated swap needs
// two tiles. A short list is padded with its last tile (TileDairy when
// empty), still shared by every set, with a warning. False when repaired.
bool ValidateEffectSets(RecipeEffectSets& sets, std::string_view where);

}  // namespace app
