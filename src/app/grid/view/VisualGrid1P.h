// The board view of a single-player campaign level: the level is the one
// the level choice made, and the idle step records the level's outcome on
// its city node (won as soon as the goal is met, otherwise when the moves
// run out).
#pragma once

#include <functional>

#include "app/grid/view/VisualGrid.h"

namespace app {

class VisualGrid1P : public VisualGrid {
public:
    void awake() override;
    void start() override;

    // Marks node `nodeIndex` of the current city cleared or not and saves
    // the local files.
    void OnMatchEnd(int nodeIndex, bool won);
    // Replaces the saved record's bookkeeping (tests).
    std::function<void(int nodeIndex, bool won)> recordMatchEnd;

protected:
    void BeforeTriggerWin() override;
    bool FillsLikeMeterOnWin() const override { return false; }
    void BeforeOutOfMovesEndTurn(bool won) override;

private:
    Grid::LevelDataPtr chosenLevel_;
};

}  // namespace app
