// The idle step: the one place where a match moves on once the board is at
// rest, and the recipe queue it drains one action at a time.
#include "app/grid/VirtualGrid.h"
#include "app/grid/view/VisualGrid.h"

namespace app {

void VisualGrid::EnqueueRecipe(std::function<void()> action) {
    recipeActionQueue_.push_back(std::move(action));
    CheckIdleActions();
}

void VisualGrid::CheckIdleActions() {
    if (virtualGrid_ && virtualGrid_->HasGridActions()) return;
    BoardTurnServices& turns = turnServices();
    const bool won = turns.HasTurnOwner() && turns.TurnOwnerDidWin();
    if (won) {
        BeforeTriggerWin();
        turns.TriggerWin();
        if (FillsLikeMeterOnWin() && !turns.WaitingToFeedCustomers())
            turns.FillLikeMeter(turns.IsTurnOwnerLocal());
    }
    if (!recipeActionQueue_.empty()) {
        turns.ServeCustomer(turns.IsTurnOwnerLocal());
        auto action = std::move(recipeActionQueue_.front());
        recipeActionQueue_.pop_front();
        if (action) action();
        return;
    }
    if (!turns.HasTurnOwner()) return;
    if (turns.TurnOwnerHasMoves()) {
        turns.ServeCustomer(turns.IsTurnOwnerLocal());
        // A won match has no next move: a timer started here would time
        // out moves after the end.
        if (!won) turns.StartMove();
        return;
    }
    turns.ServeCustomer(turns.IsTurnOwnerLocal());
    BeforeOutOfMovesEndTurn(turns.TurnOwnerDidWin());
    turns.EndTurn();
}

}  // namespace app
