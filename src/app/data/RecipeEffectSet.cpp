/*
 * Turns a tier's effect text into a list of effect sets that share one tile list, and hands each
 * set its tile by position. Parsing replaces unreadable names with defaults rather than dropping
 * them, so positions hold. ValidateEffectSets then lengthens the shared list where the effects
 * need more tiles than the text names.
 */
#include "app/data/RecipeEffectSet.h"

#include <algorithm>
#include <string>

#include "app/data/DataText.h"
#include "engine/log.h"

namespace app {

// A null list becomes an empty one, so the other methods can dereference tiles_ unchecked.
RecipeEffectSet::RecipeEffectSet(RecipeEffect effect, std::shared_ptr<const TileTypeList> tiles)
    : effect_(effect), tiles_(tiles ? std::move(tiles) : std::make_shared<const TileTypeList>()) {}

std::optional<TileType> RecipeEffectSet::TileAt(std::size_t index) const {
    if (index >= tiles_->size()) return std::nullopt;
    return (*tiles_)[index];
}

void ParseEffectSets(std::string_view text, RecipeEffectSets& out) {
    out.clear();
    struct Group {
        RecipeEffect effect;
        TileTypeList tiles;
    };
    // Groups are collected first because the shared list is known only after the last one.
    std::vector<Group> groups;
    for (const std::string& piece : BracketGroups(text)) {
        const std::vector<std::string> tokens = SplitKeepEmpty(piece, ':');
        Group group{RecipeEffect::CONVERSION, {}};
        if (std::optional<RecipeEffect> effect = RecipeEffectFromName(tokens.front())) {
            group.effect = *effect;
        } else {
            eng::Log::error("Error parsing recipe effect.");
        }
        for (std::size_t i = 1; i < tokens.size(); ++i) {
            std::optional<TileType> tile = TileTypeFromName(tokens[i]);
            if (!tile) eng::Log::error("Error parsing tile type.");
            group.tiles.push_back(tile.value_or(TileType::TileDairy));
        }
        groups.push_back(std::move(group));
    }
    if (groups.empty()) return;
    // One list for the whole text: what the last group named.
    auto shared = std::make_shared<const TileTypeList>(std::move(groups.back().tiles));
    // Tiles of earlier groups are dropped. From DESTROY:TileMeat and EXPLODE:TileVeg:TileCandy,
    // both sets hold veg and candy.
    for (const Group& group : groups)
        out.emplace_back(group.effect, shared);
}

std::optional<TileType> TileForSet(const RecipeEffectSets& sets, std::size_t position) {
    if (position >= sets.size()) return std::nullopt;
    // The position picks both the set and its tile: set 1 reads tile 1.
    return sets[position].TileAt(position);
}

bool ValidateEffectSets(RecipeEffectSets& sets, std::string_view where) {
    if (sets.empty()) return true;
    // A one-tile effect at index i needs i + 1 entries, the designated swap at least 2. SHUFFLE
    // then DESTROY needs 2, so a lone TileMeat is repeated once.
    std::size_t needed = 0;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const int tiles = RecipeEffectTilesNeeded(sets[i].Effect());
        if (tiles == 1) needed = std::max(needed, i + 1);
        if (tiles == 2) needed = std::max(needed, std::max<std::size_t>(i + 1, 2));
    }
    const TileTypeList& current = sets.front().TileTypes();
    if (current.size() >= needed) return true;
    TileTypeList padded = current;
    const TileType fill = padded.empty() ? TileType::TileDairy : padded.back();
    padded.resize(needed, fill);
    eng::Log::warning(std::string(where) + ": " + std::to_string(sets.size()) +
                      " effect sets need " + std::to_string(needed) + " tiles but the text names " +
                      std::to_string(current.size()) + "; repeating " +
                      std::string(TileTypeName(fill)));
    auto shared = std::make_shared<const TileTypeList>(std::move(padded));
    // Sets get a new list instead of a changed one, so other holders of the old list are
    // unaffected.
    for (RecipeEffectSet& set : sets)
        set.tiles_ = shared;
    return false;
}

}  // namespace app
