// What the online board asks of online play: whether an online match is
// running, the level both phones agreed on, and a rejoining phone's board
// rebuilt from the other phone's snapshot. The online hub implements it;
// the view finds it as its world's online layer. A world that plays
// offline has none.
#pragma once

#include <optional>

#include "app/data/LevelRecord.h"
#include "app/grid/level/CellData.h"

namespace eng {
class World;
}

namespace app {

class LevelManager;
class VirtualGrid;
struct FullStateData;

class BoardOnline {
public:
    virtual ~BoardOnline() = default;

    // The world's online layer; none in a world that plays offline only.
    static BoardOnline* In(const eng::World& world);

    // An online match is being played (not handed to the computer).
    virtual bool IsActive() const = 0;
    virtual const LevelRecord& AgreedLevel() const = 0;
    // None (logged, the board left as it was) when the snapshot names no
    // level or describes no board.
    virtual std::optional<Grid::CellLayout> RejoinBoard(VirtualGrid& board, LevelManager& levels,
                                                        const FullStateData& state) const = 0;
};

}  // namespace app
