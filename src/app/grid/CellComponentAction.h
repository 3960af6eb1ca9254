// One animation step of a grid action, on one tile or block. The model
// makes it with everything the view needs to play it (ComponentActionParams);
// the view attaches the handler that begins the animation to Start and calls
// DispatchFinish when the animation is over, after making the model write
// that the type asks for (see the table by CellComponentActionType).
#pragma once

#include <cstdint>
#include <memory>

#include "app/grid/ActionHandlers.h"
#include "app/grid/VirtualCell.h"

namespace app {

// Value, and the model write the animation makes when it ends:
enum class CellComponentActionType : std::int32_t {
    Swap = 0,            // none (the swap completion writes)
    Match = 1,           // the cell at the tile's Index loses its tile
    TweenToSpecial = 2,  // the cell at the tile's Index loses its tile
    ConvertSpecial = 3,  // the cell gets params.specialTile
    DestroyBlock = 4,    // the cell loses its block (CONCRETE: and its tile)
    Drop = 5,            // none (the model moved the tile already)
    Spawn = 6,           // none (the new tile is in the model already)
    FX = 7,              // nothing makes this type
    ConvertTile = 8,     // the tile's Type becomes params.newType
    CreateBlock = 9,     // the cell gets a new ICE block
};

// What the view's player needs besides the type and the component.
struct ComponentActionParams {
    // Swap: the cell the tile moves to. Drop: the cell the tile falls from.
    // CreateBlock: the cell that gets the block.
    GridIndex index;
    float delay = 0;
    float delay2 = 0;    // ConvertSpecial: wait before the special shows
    float duration = 0;  // Drop, Spawn: the column's fall time
    int dropOrder = 0;   // Spawn: the round in which the tile enters
    int recipeId = -1;
    bool isRecipeAction = false;
    bool spawnTileMove = false;
    // ConvertSpecial: the new special; TweenToSpecial: the special it flies into.
    VirtualTilePtr specialTile;
    TileType newType = TileType::TileBlank;  // ConvertTile
};

class CellComponentAction : public std::enable_shared_from_this<CellComponentAction> {
public:
    using Handler = ActionHandler;

    CellComponentAction(std::shared_ptr<VirtualCellComponent> component,
                        CellComponentActionType type, ComponentActionParams params = {})
        : type(type), params(std::move(params)), component_(std::move(component)) {}

    const CellComponentActionType type;
    const ComponentActionParams params;

    // The tile or block acted on.
    const std::shared_ptr<VirtualCellComponent>& VirtualComponent() const { return component_; }
    // The component as a tile or a block; null when it is the other kind.
    VirtualTilePtr tile() const;
    VirtualBlockPtr block() const;

    // Handlers run in the order attached.
    CellComponentAction& AddPrime(Handler h);
    CellComponentAction& AddStart(Handler h);
    CellComponentAction& AddFinish(Handler h);
    void DispatchPrime();
    void DispatchStart();
    void DispatchFinish();

    bool started() const { return started_; }
    bool finished() const { return finished_; }
    // Drops every handler (teardown of a stalled board).
    void clearHandlers();

private:
    std::shared_ptr<VirtualCellComponent> component_;
    // Prime and start hold one handler each in play; finish up to three.
    ActionHandlerList<2> prime_, start_;
    ActionHandlerList<4> finish_;
    bool started_ = false;
    bool finished_ = false;
};

}  // namespace app
