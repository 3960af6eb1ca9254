// What a board cell holds: at most one tile and at most one block. Tiles and
// blocks are shared objects because grid actions and the view's running
// animations keep using them after they have left their cell (a popped tile
// lives until its pop animation ends). Identity matters: a component's
// action queue belongs to the object, so a new tile starts with an empty one.
#pragma once

#include <memory>
#include <vector>

#include "app/data/SeasoningTileType.h"
#include "app/grid/GridIndex.h"
#include "app/grid/GridTypes.h"

namespace app {

class CellComponentAction;
using CellComponentActionPtr = std::shared_ptr<CellComponentAction>;

// Base of tiles and blocks.
class VirtualCellComponent : public std::enable_shared_from_this<VirtualCellComponent> {
public:
    explicit VirtualCellComponent(GridIndex index) : Index(index) {}
    virtual ~VirtualCellComponent();
    VirtualCellComponent(const VirtualCellComponent&) = delete;
    VirtualCellComponent& operator=(const VirtualCellComponent&) = delete;

    // Where the component is now; the model moves it with the tile.
    GridIndex Index;

    // Appends to the queue; the action is primed at once when it is alone,
    // otherwise when the action before it finishes.
    void AddTileAction(const CellComponentActionPtr& action);
    // The queued actions, oldest first; only the oldest can be playing.
    const std::vector<CellComponentActionPtr>& tileActions() const { return tileActions_; }
    bool AlreadyHasActions() const { return !tileActions_.empty(); }
    // Drops every queued action without finishing it (board teardown).
    void abandonActions();
    // How many tiles and blocks, on any board, have an action queued: none
    // means no board has a busy cell, without looking at the cells.
    static int BusyCount() { return busyCount_; }

private:
    void removeAction(const CellComponentAction* action);

    static inline int busyCount_ = 0;  // main thread only, like the boards

    std::vector<CellComponentActionPtr> tileActions_;
};

class VirtualTile final : public VirtualCellComponent {
public:
    VirtualTile(TileType type, GridIndex index) : VirtualCellComponent(index), Type(type) {}
    VirtualTile(TileType type, GridIndex index, SpecialTileType special)
        : VirtualCellComponent(index), Type(type), SpecialType(special) {}
    VirtualTile(TileType type, GridIndex index, SeasoningTileType seasoning)
        : VirtualCellComponent(index), Type(type), SeasoningType(seasoning) {}

    TileType Type;
    SpecialTileType SpecialType = SpecialTileType::None;
    SeasoningTileType SeasoningType = SeasoningTileType::None;
    // Set on tiles standing above a match being played.
    bool ForceLocked = false;

    // Busy (queued actions), force-locked, or a kind that never moves.
    bool Locked() const;
    bool InvalidTile() const;
    bool HasSeasoning() const { return SeasoningType != SeasoningTileType::None; }
    bool IsSpecialTile() const { return SpecialType != SpecialTileType::None; }
    // Fires when a run or another special catches it: any special but Cross.
    bool IsSpecialTileAndCascadable() const;
    // A pop or a fly into a special is queued on it: its cell empties when
    // that animation ends, so nothing may move it before then.
    bool IsLeaving() const;
};

class VirtualBlock final : public VirtualCellComponent {
public:
    VirtualBlock(BlockType type, GridIndex index) : VirtualCellComponent(index), blockType(type) {}
    BlockType blockType;
};

using VirtualTilePtr = std::shared_ptr<VirtualTile>;
using VirtualBlockPtr = std::shared_ptr<VirtualBlock>;

struct VirtualCell {
    VirtualTilePtr virtualTile;
    VirtualBlockPtr virtualBlock;

    // No block, or a JELLY block.
    bool IsBlockNull() const;
    bool HasBlockOtherThan(BlockType allowed) const;
};

// The W x H cells, indexed [x][y].
using VirtualCellGrid = std::vector<std::vector<VirtualCell>>;

}  // namespace app
