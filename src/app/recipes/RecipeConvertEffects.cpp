// The effects that change tile kinds: conversions, the shuffle and the
// swaps.
#include <algorithm>
#include <array>
#include <memory>

#include "app/match/Player.h"
#include "app/recipes/RecipeEffectSteps.h"

namespace app {

namespace {

// The order is the rule for conversion: dairy becomes meat, meat grain, grain veg, veg candy, and
// candy dairy again.
constexpr std::array kCycle{TileType::TileDairy, TileType::TileMeat, TileType::TileGrain,
                            TileType::TileVeg, TileType::TileCandy};

// The food types in cycle order; candy left out when asked.
struct TypeCycle {
    // When false, candy is outside the cycle: contains rejects it and veg goes straight to dairy,
    // which keeps the remaining four kinds a closed ring.
    bool withCandy = true;
    bool contains(TileType type) const {
        if (type == TileType::TileCandy) return withCandy;
        return std::find(kCycle.begin(), kCycle.end(), type) != kCycle.end();
    }
    // A kind outside the cycle gives dairy, the first entry. The callers here ask contains first,
    // so such tiles are not converted by accident.
    TileType next(TileType type) const {
        if (type == TileType::TileVeg && !withCandy) return TileType::TileDairy;
        auto it = std::find(kCycle.begin(), kCycle.end(), type);
        if (it == kCycle.end() || it + 1 == kCycle.end()) return kCycle.front();
        return *(it + 1);
    }
};

// Counts on the model by kind alone, with no test for locked or special tiles.
int countOfType(const EffectRun& run, TileType type) {
    int count = 0;
    for (int x = 0; x < run.width(); ++x)
        for (int y = 0; y < run.height(); ++y)
            if (VirtualTilePtr tile = run.tileAt(x, y); tile && tile->Type == type) ++count;
    return count;
}

// Adds the kind once per count, so zero or a negative count adds nothing. A run without a turn
// owner is skipped.
void credit(const EffectRun& run, TileType type, int times) {
    if (!run.turnOwner) return;
    for (int i = 0; i < times; ++i)
        run.turnOwner->AddToTileInventory(type);
}

}  // namespace

// Likes are worked out and paid before a tile is chosen, so they are paid even when nothing can be
// converted. For id 12 the veg count is that of the board before conversion: at level 1 with 8 veg
// tiles, 5 + 8 gives 13 times the tile base.
void DoConversionEffect(const EffectRun& run, TileType type) {
    const int n = run.level == 3 ? 10 : 5;
    float likes = 0;
    if (run.id == 12)
        likes = static_cast<float>(n + countOfType(run, TileType::TileVeg)) * run.tileBase *
                ByLevel(run.level, {1, 1.25f, 1.5f}, 1);
    else if (run.id == 9)
        likes = run.tileBase * ByLevel(run.level, {3, 4, 5}, 3);
    else
        likes = run.tileBase * ByLevel(run.level, {2, 3, 4}, 2);
    PayLikes(run, likes);

    // Tiles already of the wanted kind are left out, since converting them would use up part of n
    // without a visible change.
    std::vector<VirtualTilePtr> candidates, converted;
    for (int x = 0; x < run.width(); ++x)
        for (int y = 0; y < run.height(); ++y) {
            VirtualTilePtr tile = run.tileAt(x, y);
            // Drop items keep their kind: they are collected, not matched.
            if (tile && tile->Type != TileType::TileBlank &&
                tile->Type != TileType::TileSpecialNoMatch && tile->Type != type &&
                !IsDropItem(tile.get()))
                candidates.push_back(tile);
        }
    RecipeEffects::AddMatchTiles(converted, candidates, n);
    if (converted.empty()) return EmptyEnding(run);

    auto action = std::make_shared<GridAction>(false);
    std::vector<GridIndex> changed;
    // Each conversion starts a tenth of a second after the one before: five tiles start at 0, 0.1,
    // 0.2, 0.3 and 0.4.
    float delay = 0;
    for (const VirtualTilePtr& tile : converted) {
        action->AddComponentAction(ConvertAction(run, tile, type, delay));
        // The changed cells are gathered along with the actions, because the match check is given
        // these positions.
        changed.push_back(tile->Index);
        delay += 0.1f;
    }
    StartWithMatchCheck(run, action, changed);
}

// Moves each tile of the cycle one kind onward, all at once with a delay of 0. In kingdom 0 candy
// is left out, so candy tiles stay as they are and veg becomes dairy. No likes are paid and no
// tiles are credited.
void DoShuffleEffect(const EffectRun& run) {
    const TypeCycle cycle{run.hooks.kingdomId() != 0};
    auto action = std::make_shared<GridAction>(false);
    for (int x = 0; x < run.width(); ++x)
        for (int y = 0; y < run.height(); ++y) {
            VirtualTilePtr tile = run.tileAt(x, y);
            if (tile && cycle.contains(tile->Type))
                action->AddComponentAction(ConvertAction(run, tile, cycle.next(tile->Type), 0));
        }
    // One to one over the cycle: no new run can form, so no match check.
    // Registered: the board stays busy while every view is replaced.
    run.board.AddGridAction(action);
    // Comes after the registration above, so the board already knows of the action when it starts.
    StartWithPlainFinish(run, action, true);
}

// Despite its name it exchanges no tiles between cells: up to five random tiles each move one kind
// onward in the cycle. Tiles of the given type are never picked, though a picked tile may turn
// into that type. Candy takes part in single player whatever the kingdom.
void DoSwapRandomTilesEffect(const EffectRun& run, TileType type) {
    const TypeCycle cycle{run.singlePlayer || run.hooks.kingdomId() != 0};
    std::vector<VirtualTilePtr> candidates;
    for (int x = 0; x < run.width(); ++x)
        for (int y = 0; y < run.height(); ++y) {
            VirtualTilePtr tile = run.tileAt(x, y);
            if (IsValidTile(tile.get()) && tile->Type != type && cycle.contains(tile->Type))
                candidates.push_back(tile);
        }
    if (candidates.empty()) return EmptyEnding(run);

    auto action = std::make_shared<GridAction>(false);
    std::vector<GridIndex> changed;
    float delay = 0;
    for (int i = 0; i < 5 && !candidates.empty(); ++i) {
        const int pick = DrawIndex(static_cast<int>(candidates.size()));
        VirtualTilePtr tile = candidates[static_cast<std::size_t>(pick)];
        // Erasing the pick keeps a tile from being drawn twice; with fewer than five candidates
        // the loop ends when the list is empty.
        candidates.erase(candidates.begin() + pick);
        // The old kind is kept because both the next kind and the credit depend on it, and the
        // tile is handed over for conversion in between.
        const TileType before = tile->Type;
        action->AddComponentAction(ConvertAction(run, tile, cycle.next(before), delay));
        changed.push_back(tile->Index);
        // Replaces the delay instead of adding to it. The first tile starts at 0 and each later
        // one at its own drawn delay.
        delay = DrawDelay();
        credit(run, before, std::max(0, run.level));
    }
    // A changed kind can line up three: the check resolves it like a move.
    StartWithMatchCheck(run, action, changed);
}

// Turns every valid tile of the first kind into the second and the reverse, with no random choice.
// Fewer than two kinds end the effect as empty, and kinds after the second are ignored.
void DoSwapDesignatedTilesEffect(const EffectRun& run, const TileTypeList& types) {
    if (types.size() < 2) return EmptyEnding(run);
    const TileType a = types[0], b = types[1];
    std::vector<VirtualTilePtr> candidates;
    for (int x = 0; x < run.width(); ++x)
        for (int y = 0; y < run.height(); ++y) {
            VirtualTilePtr tile = run.tileAt(x, y);
            if (IsValidTile(tile.get()) && (tile->Type == a || tile->Type == b))
                candidates.push_back(tile);
        }
    if (candidates.empty()) return EmptyEnding(run);

    auto action = std::make_shared<GridAction>(false);
    std::vector<GridIndex> changed;
    float delay = 0;
    // Credits per tile: one in single player, otherwise the level, and none for a level outside 1
    // to 3. At level 3 against an opponent, four dairy tiles and two meat tiles credit 12 dairy
    // and 6 meat.
    const int credits = run.level >= 1 && run.level <= 3 ? (run.singlePlayer ? 1 : run.level) : 0;
    for (const VirtualTilePtr& tile : candidates) {
        const TileType before = tile->Type;
        action->AddComponentAction(ConvertAction(run, tile, before == b ? a : b, delay));
        changed.push_back(tile->Index);
        delay = DrawDelay();
        credit(run, before, credits);
    }
    StartWithMatchCheck(run, action, changed);
}

}  // namespace app
