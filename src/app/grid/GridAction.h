// One recorded step of board change: a batch of component actions that the
// view plays together. The batch starts only when every one of its actions
// is at the head of its component's queue; the model takes its next step in
// the Finish handler. Both phones run these rules identically: the order of
// finishes decides the order of seeded draws.
//
// Builder order: make, register (VirtualGrid::AddGridAction), AddFinish,
// add component actions, SetScoreAndPosition for a match, Start last.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/grid/CellComponentAction.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/subscriptions.h"

namespace app {

class VirtualGrid;

class GridAction : public std::enable_shared_from_this<GridAction> {
public:
    // The flag is not kept: recipe and board grid actions behave the same.
    explicit GridAction(bool isRecipeAction = false) { (void)isRecipeAction; }

    void AddComponentAction(const CellComponentActionPtr& action);
    // position is in the board view's local space; kept in world space.
    void SetScoreAndPosition(float score, bool isCascadeMatch, eng::Vec2 position);
    GridAction& AddFinish(std::function<void()> handler);
    void DispatchFinish() const { finish_.raise(); }
    void Start();

    // The board whose turn owner gets the score; set when registered.
    void setBoard(VirtualGrid* board) { board_ = board; }

    const std::vector<CellComponentActionPtr>& cellComponentActions() const { return pending_; }
    const std::vector<CellComponentActionPtr>& primedCellComponentActions() const {
        return primed_;
    }
    // Every action ever added, in the order added (for tests and hashing).
    const std::vector<CellComponentActionPtr>& allActions() const { return all_; }
    float scoreToAdd() const { return scoreToAdd_; }
    bool isCascadeMatch() const { return isCascadeMatch_; }
    eng::Vec2 scoreSpawnPosition() const { return scoreSpawnPosition_; }
    bool started() const { return started_; }
    bool finished() const { return finished_; }

    // Drops the pending and primed actions and their handlers without
    // finishing (teardown of a board that stalled).
    void abandon();

private:
    void onPrimed(const CellComponentActionPtr& action);
    void startBatch();
    void scoreStep();
    void onActionFinished(const CellComponentAction* action);

    std::vector<CellComponentActionPtr> pending_;
    std::vector<CellComponentActionPtr> primed_;
    std::vector<CellComponentActionPtr> all_;
    eng::Event<> finish_;
    eng::Subscriptions finishHandlers_;  // those given to AddFinish, as long as the action
    float scoreToAdd_ = 0;
    bool isCascadeMatch_ = false;
    eng::Vec2 scoreSpawnPosition_;
    VirtualGrid* board_ = nullptr;
    bool started_ = false;
    bool batchStarted_ = false;
    bool finished_ = false;
};

using GridActionPtr = std::shared_ptr<GridAction>;

}  // namespace app
