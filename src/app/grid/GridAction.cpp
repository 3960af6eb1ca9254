#include "app/grid/GridAction.h"

#include <algorithm>
#include <charconv>

#include "app/grid/VirtualGrid.h"
#include "engine/log.h"

namespace app {

namespace {

int rowOf(const CellComponentActionPtr& action) {
    return action->VirtualComponent() ? action->VirtualComponent()->Index.y : 0;
}

// Before the first entry at the same row or higher: equal rows keep the
// order in which they are inserted from the back.
void insertByRow(std::vector<CellComponentActionPtr>& list, const CellComponentActionPtr& action) {
    const int row = rowOf(action);
    auto it = std::find_if(list.begin(), list.end(),
                           [row](const CellComponentActionPtr& a) { return rowOf(a) >= row; });
    list.insert(it, action);
}

std::string shortestNumber(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

void GridAction::AddComponentAction(const CellComponentActionPtr& action) {
    // An action on nothing could never be queued, and its batch never start.
    if (!action || !action->VirtualComponent()) {
        eng::Log::error("GridAction: a component action without a tile or block is left out");
        return;
    }
    pending_.push_back(action);
    all_.push_back(action);
    // Strong: an unregistered grid action lives through its actions; the
    // cycle is cut when the batch finishes (or is abandoned).
    auto self = shared_from_this();
    std::weak_ptr<CellComponentAction> weak = action;
    action->AddPrime([self, weak] {
        if (auto a = weak.lock()) self->onPrimed(a);
    });
}

void GridAction::SetScoreAndPosition(float score, bool isCascadeMatch, eng::Vec2 position) {
    scoreToAdd_ = score;
    isCascadeMatch_ = isCascadeMatch;
    // Set once registered on its board; an action scored before that keeps
    // the position as given.
    scoreSpawnPosition_ = board_ ? board_->view().LocalToWorld(position) : position;
}

GridAction& GridAction::AddFinish(std::function<void()> handler) {
    finishHandlers_.subscribe(finish_, std::move(handler));
    return *this;
}

void GridAction::Start() {
    started_ = true;
    if (pending_.empty()) {
        finished_ = true;
        auto keep = weak_from_this().lock();
        finish_.raise();
        finish_.clear();
        return;
    }
    const std::vector<CellComponentActionPtr> toQueue = pending_;
    for (const auto& action : toQueue)
        action->VirtualComponent()->AddTileAction(action);
}

void GridAction::onPrimed(const CellComponentActionPtr& action) {
    auto it = std::find(pending_.begin(), pending_.end(), action);
    if (it == pending_.end()) return;
    pending_.erase(it);
    primed_.push_back(action);
    if (pending_.empty() && started_ && !batchStarted_) startBatch();
}

void GridAction::startBatch() {
    batchStarted_ = true;
    std::vector<CellComponentActionPtr> drops, spawns, others;
    for (auto it = primed_.rbegin(); it != primed_.rend(); ++it) {
        if ((*it)->type == CellComponentActionType::Drop)
            insertByRow(drops, *it);
        else if ((*it)->type == CellComponentActionType::Spawn)
            insertByRow(spawns, *it);
        else
            others.insert(others.begin(), *it);
    }
    primed_.clear();
    primed_.insert(primed_.end(), drops.begin(), drops.end());
    primed_.insert(primed_.end(), spawns.begin(), spawns.end());
    primed_.insert(primed_.end(), others.begin(), others.end());

    auto self = shared_from_this();
    const std::vector<CellComponentActionPtr> order = primed_;
    for (const auto& action : order) {
        const CellComponentAction* raw = action.get();
        action->AddFinish([self, raw] { self->onActionFinished(raw); });
        action->DispatchStart();
    }
    scoreStep();
}

void GridAction::scoreStep() {
    if (scoreToAdd_ == 0) return;
    VirtualGrid* board = board_;
    GridMatchHooks* match = board ? &board->match() : nullptr;
    const bool owned = match && match->HasTurnOwner();
    if (owned) match->AddLikes(scoreToAdd_);
    if (board) {
        board->view().SpawnFloatingText(scoreSpawnPosition_, shortestNumber(scoreToAdd_), false,
                                        eng::Color::white());
        if (isCascadeMatch_)
            board->view().SpawnFloatingText({0, 0}, "0", true, eng::Color::white());
    }
    scoreToAdd_ = 0;
    isCascadeMatch_ = false;
    scoreSpawnPosition_ = {0, 0};
    if (owned && match->TurnOwnerWon()) {
        board->view().SetInputLocked(true);
        match->DisableRecipeButtons();
        board->view().ClearRecipeActionQueue();
    }
}

void GridAction::onActionFinished(const CellComponentAction* action) {
    auto it = std::find_if(primed_.begin(), primed_.end(),
                           [action](const CellComponentActionPtr& a) { return a.get() == action; });
    if (it == primed_.end()) return;
    primed_.erase(it);
    if (!primed_.empty() || finished_) return;
    finished_ = true;
    auto keep = shared_from_this();
    finish_.raise();
    finish_.clear();
    // Every action has finished: its handlers are spent, and dropping them
    // cuts the cycle between the actions and this grid action.
    for (const auto& a : all_)
        a->clearHandlers();
}

void GridAction::abandon() {
    for (const auto& a : all_)
        a->clearHandlers();
    pending_.clear();
    primed_.clear();
    finish_.clear();
}

}  // namespace app
