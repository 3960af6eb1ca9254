// The helpers the effect handlers share: draws, tile tests, the shared
// destroy step and the endings.
#include "app/recipes/RecipeEffectSteps.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/grid/view/VisualGrid.h"
#include "app/match/Player.h"
#include "app/match/PlayerManager.h"
#include "pw/random/Random.h"

namespace app {

namespace {

// Block types with no objective of their own give None, which lowerEffectObjective takes as
// nothing to count.
SinglePlayerObjectiveType objectiveOfBlock(BlockType type) {
    switch (type) {
        case BlockType::JELLY:
            return SinglePlayerObjectiveType::BreakJellyBlocks;
        case BlockType::CONCRETE:
            return SinglePlayerObjectiveType::BreakConcreteBlocks;
        case BlockType::ICE:
            return SinglePlayerObjectiveType::BreakIceBlocks;
        default:
            return SinglePlayerObjectiveType::None;
    }
}

// Credits the board's turn owner, not the recipe's owner, and counts one per call, so callers make
// one call per block. Without a turn owner nothing is counted.
void lowerEffectObjective(const EffectRun& run, SinglePlayerObjectiveType objective) {
    if (run.turnOwner && objective != SinglePlayerObjectiveType::None)
        run.turnOwner->Score().UpdateObjective(objective, 1);
}

// Carries recipe id -1 and leaves the recipe flag unset, unlike MatchAction, even though a recipe
// caused the hit.
CellComponentActionPtr blockAction(const EffectRun& run, const VirtualBlockPtr& block) {
    ComponentActionParams params;
    params.recipeId = -1;
    return run.board.MakeAction(block, CellComponentActionType::DestroyBlock, params);
}

}  // namespace

// Picks the side the owner is not on: a local owner gets OtherPlayer, any other owner gets
// LocalPlayer. Callers must test for null. The raw pointer does not keep the player alive.
Player* EffectRun::opponent() const {
    if (singlePlayer || !owner) return nullptr;
    PlayerManager* manager = board.playerManager();
    if (!manager) return nullptr;
    return (owner->IsLocal() ? manager->OtherPlayer() : manager->LocalPlayer()).get();
}

// With 30 likes asked and a total of 20, only 20 are taken; with a total of 0 or less, Add is not
// called.
void EffectRun::takeLikesFromOpponent(float likes) const {
    Player* other = opponent();
    if (!other || likes <= 0) return;
    // A total never goes below nothing.
    const float taken = std::min(likes, std::max(0.0f, other->Score().Total()));
    if (taken > 0) other->Score().Add(-taken);
}

// Needs a count of at least 1, since 0 would ask for the range 0 to -1; AddMatchTiles tests for an
// empty list first. Each call uses up one draw of the session, so an added or skipped call shifts
// every later draw.
int DrawIndex(int count) {
    return pw::Random::randomInt(0, count - 1, LevelActions::RANDOM_SESSION_ID);
}

// Comes from the same session as DrawIndex, so even a delay takes its place in the draw order both
// phones must share.
float DrawDelay() {
    return pw::Random::randomFloat(0, 0.6f, LevelActions::RANDOM_SESSION_ID);
}

bool IsValidTile(const VirtualTile* tile) {
    return tile && tile->Type != TileType::TileBlank &&
           tile->Type != TileType::TileSpecialNoMatch && !tile->Locked();
}

bool IsDropItem(const VirtualTile* tile) {
    return tile && tile->Type == TileType::TileSinglePlayerDrop;
}

// Compares by address: another tile of the same type does not count as contained.
bool Contains(const std::vector<VirtualTilePtr>& tiles, const VirtualTile* tile) {
    return std::any_of(tiles.begin(), tiles.end(),
                       [tile](const VirtualTilePtr& t) { return t.get() == tile; });
}

// Refuses null and repeats, so the list stays free of duplicates as long as it is filled through
// here. Insertion order is kept, and the step version of FinalizeMatchLogic turns it into pop
// order.
bool Take(std::vector<VirtualTilePtr>& taken, const VirtualTilePtr& tile) {
    if (!tile || Contains(taken, tile.get())) return false;
    taken.push_back(tile);
    return true;
}

// The tile is taken before it fires, so its cleared tiles come after it in the list. One that was
// already taken returns early and does not fire a second time.
void TakeAndFire(const EffectRun& run, std::vector<VirtualTilePtr>& taken,
                 const VirtualTilePtr& tile, std::vector<int>& columns, std::vector<int>& rows) {
    if (!Take(taken, tile)) return;
    if (tile->IsSpecialTileAndCascadable())
        run.board.AddTilesFromSpecialMatch(tile, taken, columns, rows, SpecialTileType::None);
}

int MiddleLine(int size) {
    return static_cast<int>(std::nearbyint(static_cast<double>(size - 1) * 0.5));
}

void IdleCheck(const EffectRun& run) {
    run.board.view().CheckIdleActions();
}

// Runs at once, with no grid action involved, for an effect that found nothing to do. The recipes
// are unlocked before the idle check, which may set the board going again.
void EmptyEnding(const EffectRun& run) {
    if (RecipeOwner* owner = run.recipe.Owner()) owner->UnlockAllRecipes(false);
    IdleCheck(run);
    Recipe::EnableRecipeButtons.raise();
}

CellComponentActionPtr MatchAction(const EffectRun& run, const VirtualTilePtr& tile, float delay) {
    ComponentActionParams params;
    params.delay = delay;
    params.recipeId = run.id;
    params.isRecipeAction = true;
    return run.board.MakeAction(tile, CellComponentActionType::Match, params);
}

// The target type travels in newType; the tile itself is not changed here.
CellComponentActionPtr ConvertAction(const EffectRun& run, const VirtualTilePtr& tile,
                                     TileType type, float delay) {
    ComponentActionParams params;
    params.delay = delay;
    params.recipeId = run.id;
    params.newType = type;
    return run.board.MakeAction(tile, CellComponentActionType::ConvertTile, params);
}

// The types from and to reach only the board view; the plain action keeps just the delay and the
// recipe id.
CellComponentActionPtr RecipeParticlesAction(const EffectRun& run, const VirtualTilePtr& tile,
                                             float delay, TileType from, TileType to) {
    // The board view plays these as particles only; a board without one
    // gets a plain action that changes nothing.
    if (auto* view = dynamic_cast<VisualGrid*>(&run.board.view()))
        return view->CreateRecipeEffectAction(tile, run.id, delay, from, to);
    ComponentActionParams params;
    params.delay = delay;
    params.recipeId = run.id;
    return run.board.MakeAction(tile, CellComponentActionType::Spawn, params);
}

// Level 1 reads values[0] and level 3 reads values[2]. The range test also keeps levels such as 0
// or 4 from indexing outside the array.
float ByLevel(int level, std::array<float, 3> values, float other) {
    return level >= 1 && level <= 3 ? values[static_cast<std::size_t>(level - 1)] : other;
}

bool IsCross(const VirtualTile* tile) {
    return tile && tile->SpecialType == SpecialTileType::Cross;
}

void PayLikes(const EffectRun& run, float likes) {
    if (RecipeOwner* owner = run.recipe.Owner()) {
        owner->AddLikes(likes);
        owner->UpdateLikesObjective(likes);
    }
}

// The conversion finish: the action is registered while its tiles change
// (a move or a fall started meanwhile would carry views the conversion is
// replacing), then the match check on the changed cells hands the board on
// (its idle step when it finds no run), so no idle check of its own.
void StartWithMatchCheck(const EffectRun& run, const GridActionPtr& action,
                         std::vector<GridIndex> changed) {
    // The run lives on the stack of RecipeEffects::Run and may be gone when the finish is called,
    // so the callback copies what it needs instead of capturing run.
    VirtualGrid* board = &run.board;
    board->AddGridAction(action);
    // A raw pointer, because the action stores this callback: capturing the shared pointer would
    // make the action own itself and never be freed.
    const GridAction* raw = action.get();
    action->AddFinish([board, raw, changed] {
        // Unregistered first, since a registered action makes the board count as busy and the
        // match check must find it free.
        board->RemoveGridAction(raw);
        board->CheckMatchesOnCells(changed, false);
        Recipe::EnableRecipeButtons.raise();
    });
    action->Start();
}

// Does not register the action itself: pass true for registered only after adding it to the board,
// so that the finish removes it before the idle check.
void StartWithPlainFinish(const EffectRun& run, const GridActionPtr& action, bool registered) {
    VirtualGrid* board = &run.board;
    const GridAction* raw = action.get();
    action->AddFinish([board, raw, registered] {
        if (registered) board->RemoveGridAction(raw);
        board->view().CheckIdleActions();
        Recipe::EnableRecipeButtons.raise();
    });
    action->Start();
}

// Three tiles with a step of 0.1 get the delays 0, 0.1 and 0.2; a step of 0 pops them all
// together.
void FinalizeMatchLogic(const EffectRun& run, const std::vector<VirtualTilePtr>& taken,
                        float step) {
    std::vector<std::pair<VirtualTilePtr, float>> timed;
    float delay = 0;
    for (const VirtualTilePtr& tile : taken) {
        timed.emplace_back(tile, delay);
        delay += step;
    }
    FinalizeMatchLogic(run, timed);
}

void FinalizeMatchLogic(const EffectRun& run,
                        const std::vector<std::pair<VirtualTilePtr, float>>& taken) {
    if (taken.empty()) return EmptyEnding(run);
    std::vector<VirtualTilePtr> tiles;
    for (const auto& entry : taken)
        tiles.push_back(entry.first);

    // Gathered for all taken tiles before any action is made, because the loop below needs the
    // full list to know which blocks to leave to the second loop.
    std::vector<VirtualBlockPtr> concrete;
    for (const VirtualTilePtr& tile : tiles)
        run.board.AddAdjacentConcreteBlocks(tile->Index, concrete);

    // An owner that is not a match player leaves run.owner null; a default Score then does the
    // calculation.
    const Score fallback;
    const Score& score = run.owner ? run.owner->Score() : fallback;
    const float likes = score.GetScoreFromMatch(nullptr, tiles, 0, true) + run.recipe.Score();
    const eng::Vec2 position = score.GetFloatingScoreSpawnPosition(tiles);

    auto action = std::make_shared<GridAction>(false);
    // Registered before it is filled and started, so the board stays busy until the finish removes
    // it.
    run.board.AddGridAction(action);
    action->SetScoreAndPosition(likes, false, position);

    std::vector<GridIndex> indices;
    for (const auto& [tile, delay] : taken) {
        action->AddComponentAction(MatchAction(run, tile, delay));
        indices.push_back(tile->Index);
        const VirtualCell* cell = run.board.GetVirtualCellAt(tile->Index);
        const VirtualBlockPtr block = cell ? cell->virtualBlock : nullptr;
        // A concrete block beside another taken tile is hit once, below: a
        // second action on it would hold the whole batch for ever.
        if (!block || std::find(concrete.begin(), concrete.end(), block) != concrete.end())
            continue;
        // The objective is lowered now, while the action is being built, not when the block breaks
        // on screen.
        lowerEffectObjective(run, objectiveOfBlock(block->blockType));
        action->AddComponentAction(blockAction(run, block));
    }
    for (const VirtualBlockPtr& block : concrete) {
        lowerEffectObjective(run, SinglePlayerObjectiveType::BreakConcreteBlocks);
        action->AddComponentAction(blockAction(run, block));
        // These blocks lie beside the taken tiles, so their cells must be added for DropTiles; a
        // block on a taken tile's own cell is already covered by that tile's index.
        indices.push_back(block->Index);
    }

    VirtualGrid* board = &run.board;
    RecipeOwner* owner = run.recipe.Owner();
    const GridAction* raw = action.get();
    // Gravity takes the board on from here, so there is no idle check, unlike in EmptyEnding. The
    // indices are held by value because the local list is gone by then.
    action->AddFinish([board, owner, raw, indices] {
        board->RemoveGridAction(raw);
        if (owner) owner->UnlockAllRecipes(false);
        board->DropTiles(indices);
        Recipe::EnableRecipeButtons.raise();
    });
    action->Start();
}

}  // namespace app
