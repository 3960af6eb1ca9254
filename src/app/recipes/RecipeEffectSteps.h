// What the effect handlers share: one run's context, the candidate and draw
// helpers, the shared destroy step and the endings. Internal to the effects.
#pragma once

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "app/grid/VirtualGrid.h"
#include "app/recipes/Recipe.h"
#include "app/recipes/RecipeEffects.h"

namespace app {

class Player;

// One handler call: the recipe, the board and the players it touches.
struct EffectRun {
    Recipe& recipe;
    VirtualGrid& board;
    const RecipeEffects::Hooks& hooks;
    Player* owner = nullptr;      // the recipe's owner as a match player (may be null)
    Player* turnOwner = nullptr;  // the board's turn owner (may be null)
    int level = 1;
    int id = -1;
    bool singlePlayer = false;
    float tileBase = 10;

    int width() const { return board.Width(); }
    int height() const { return board.Height(); }
    VirtualTilePtr tileAt(int x, int y) const { return board.TileAt({x, y}); }
    // The owner's opponent (null in single player or without a turn cycle).
    Player* opponent() const;
    // Subtracts likes from the opponent, never below 0 (two-player only).
    void takeLikesFromOpponent(float likes) const;
};

// An index from 0 to count - 1 on the level session.
int DrawIndex(int count);
float DrawDelay();

// Present, neither blank nor no-match, not Locked.
bool IsValidTile(const VirtualTile* tile);
bool IsDropItem(const VirtualTile* tile);
bool Contains(const std::vector<VirtualTilePtr>& tiles, const VirtualTile* tile);
// Appends when not taken yet; true when appended.
bool Take(std::vector<VirtualTilePtr>& taken, const VirtualTilePtr& tile);
// Appends and fires a cascadable special (its cleared tiles follow it).
void TakeAndFire(const EffectRun& run, std::vector<VirtualTilePtr>& taken,
                 const VirtualTilePtr& tile, std::vector<int>& columns, std::vector<int>& rows);

// Nearest integer, halves to even: the middle column or row of a size.
int MiddleLine(int size);

// The value of a level from 1 to 3, `other` for any other level.
float ByLevel(int level, std::array<float, 3> values, float other);
bool IsCross(const VirtualTile* tile);
// Likes paid at once to the owner, with its GetLikes objective.
void PayLikes(const EffectRun& run, float likes);
// Registers and starts an action whose finish unregisters it and checks the
// changed cells for runs; the check hands the board on (its idle step when
// it finds none).
void StartWithMatchCheck(const EffectRun& run, const GridActionPtr& action,
                         std::vector<GridIndex> changed);
// Starts an action whose finish runs the idle step (removing it from the
// registry first when it was registered).
void StartWithPlainFinish(const EffectRun& run, const GridActionPtr& action, bool registered);

// The endings.
void EmptyEnding(const EffectRun& run);
void IdleCheck(const EffectRun& run);

// The shared destroy step: every taken tile pops `step` seconds after the
// one before it.
void FinalizeMatchLogic(const EffectRun& run, const std::vector<VirtualTilePtr>& taken, float step);
// The same with a delay per tile.
void FinalizeMatchLogic(const EffectRun& run,
                        const std::vector<std::pair<VirtualTilePtr, float>>& taken);

// Component actions through the board (its view attaches the playback).
CellComponentActionPtr MatchAction(const EffectRun& run, const VirtualTilePtr& tile, float delay);
CellComponentActionPtr ConvertAction(const EffectRun& run, const VirtualTilePtr& tile,
                                     TileType type, float delay);
CellComponentActionPtr RecipeParticlesAction(const EffectRun& run, const VirtualTilePtr& tile,
                                             float delay, TileType from, TileType to);

// The handlers.
void DoDestroyEffect(const EffectRun& run, TileType type);
void DoDestroyOneOfAKind(const EffectRun& run);
void DoDestroyBombEffect(const EffectRun& run, TileType type);
void DoExplodeEffect(const EffectRun& run, TileType type);
void DoHorizontalWipeEffect(const EffectRun& run);
void DoVerticalWipeEffect(const EffectRun& run);
void DoCrossWipeEffect(const EffectRun& run);
void DoTripleWipeHorizontalEffect(const EffectRun& run);
void DoTripleWipeVerticalEffect(const EffectRun& run);
void DoConversionEffect(const EffectRun& run, TileType type);
void DoShuffleEffect(const EffectRun& run);
void DoSwapRandomTilesEffect(const EffectRun& run, TileType type);
void DoSwapDesignatedTilesEffect(const EffectRun& run, const TileTypeList& types);
void DoCreateSpecialTile(const EffectRun& run, TileType type);
void DoSpecialClusterEffect(const EffectRun& run, TileType type);
void DoGainLikes(const EffectRun& run);
void DoCreateBlock(const EffectRun& run, TileType type);

}  // namespace app
