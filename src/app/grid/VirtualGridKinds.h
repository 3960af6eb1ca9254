// The three boards: single-player (the base rules unchanged), online (sends
// each local swap to the other phone and performs the received ones) and the
// tutorial board (a tutorial hook after each swap).
#pragma once

#include <functional>

#include "app/data/TUTORIAL_STEP.h"
#include "app/grid/VirtualGrid.h"

namespace app {

class VirtualGrid1P : public VirtualGrid {};

class VirtualGridPvp : public VirtualGrid {
public:
    // A board torn down with its world may miss its onDestroy.
    ~VirtualGridPvp() override { RemoveEventListeners(); }
    void TrySwapTiles(pw::INPUT_TYPE direction, GridIndex pressed) override;
    // A swap received from the other phone (through the match), on the main
    // thread. Refused (and logged) unless both cells are neighbouring board
    // cells holding tiles that may be swapped; a busy tile is fine, its swap
    // waits for it.
    void OnMoveSwap(GridIndex from, GridIndex to);
    // A rejoin restores the count of seasoning tiles made so far.
    void SetFullStateMatchData(int numSeasoningsSpawned) {
        SetTotalSeasoningsSpawned(numSeasoningsSpawned);
    }

protected:
    void AddEventListeners() override;
    void RemoveEventListeners() override;

private:
    eng::Subscription receivedSwaps_;
};

class VirtualGridTutorial : public VirtualGrid {
public:
    static inline eng::Event<> MoveToNextTutorialStep;
    // The saved tutorial step; the player record's when not set.
    std::function<TUTORIAL_STEP()> savedStep;

    void TrySwapTiles(pw::INPUT_TYPE direction, GridIndex pressed) override;

protected:
    void CompleteSwap(GridIndex first, GridIndex second, const GridAction* action) override;
};

}  // namespace app
