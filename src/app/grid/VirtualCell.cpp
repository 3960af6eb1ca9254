/*
 * Keeps a queue of actions for each tile and block and plays them one after another, and answers
 * the state questions the board asks about tiles and cells. Adding an action hooks two things onto
 * finish events: its own removal from the queue and, if something is ahead of it, its start when
 * that one ends. A shared counter follows how many components have a queue that is not empty, so
 * each path that fills or empties a queue has to adjust it.
 */
#include "app/grid/VirtualCell.h"

#include <algorithm>

#include "app/grid/CellComponentAction.h"

namespace app {

// A component destroyed while still busy gives back its place in the count, which would otherwise
// stay too high for good.
VirtualCellComponent::~VirtualCellComponent() {
    if (!tileActions_.empty()) --busyCount_;
}

void VirtualCellComponent::AddTileAction(const CellComponentActionPtr& action) {
    // Counts components, not actions: the number rises on the step from empty to one action, and a
    // second action leaves it unchanged.
    if (tileActions_.empty()) ++busyCount_;
    tileActions_.push_back(action);
    // Weak: the queue owns the action, and the component outlives neither.
    std::weak_ptr<VirtualCellComponent> self = weak_from_this();
    const CellComponentAction* raw = action.get();
    action->AddFinish([self, raw] {
        if (auto component = self.lock()) component->removeAction(raw);
    });
    if (tileActions_.size() == 1) {
        action->DispatchPrime();
        return;
    }
    std::weak_ptr<CellComponentAction> next = action;
    // With A, B and C queued in turn, B waits on A's finish and C on B's. The weak pointer lets a
    // dropped action go without being started.
    tileActions_[tileActions_.size() - 2]->AddFinish([next] {
        if (auto a = next.lock()) a->DispatchPrime();
    });
}

void VirtualCellComponent::removeAction(const CellComponentAction* action) {
    auto it = std::find_if(tileActions_.begin(), tileActions_.end(),
                           [action](const CellComponentActionPtr& a) { return a.get() == action; });
    // The action may already be gone, in which case the count must not fall a second time.
    if (it == tileActions_.end()) return;
    // Kept alive until its finish handlers have run.
    CellComponentActionPtr keep = *it;
    tileActions_.erase(it);
    if (tileActions_.empty()) --busyCount_;
}

// The queue is emptied before the handlers are cleared. With them gone, neither the removal nor
// the start of the next action runs, so the count is lowered here instead.
void VirtualCellComponent::abandonActions() {
    std::vector<CellComponentActionPtr> dropped;
    dropped.swap(tileActions_);
    if (!dropped.empty()) --busyCount_;
    for (auto& a : dropped)
        a->clearHandlers();
}

bool VirtualTile::InvalidTile() const {
    return Type == TileType::TileBlank || Type == TileType::TileSinglePlayerDrop;
}

bool VirtualTile::Locked() const {
    return AlreadyHasActions() || ForceLocked || InvalidTile();
}

bool VirtualTile::IsSpecialTileAndCascadable() const {
    return SpecialType != SpecialTileType::None && SpecialType != SpecialTileType::Cross;
}

bool VirtualTile::IsLeaving() const {
    return std::any_of(tileActions().begin(), tileActions().end(),
                       [](const CellComponentActionPtr& a) {
                           return a->type == CellComponentActionType::Match ||
                                  a->type == CellComponentActionType::TweenToSpecial;
                       });
}

bool VirtualCell::IsBlockNull() const {
    return !virtualBlock || virtualBlock->blockType == BlockType::JELLY;
}

// A cell without a block gives false, whatever kind is allowed.
bool VirtualCell::HasBlockOtherThan(BlockType allowed) const {
    return virtualBlock && virtualBlock->blockType != allowed;
}

}  // namespace app
