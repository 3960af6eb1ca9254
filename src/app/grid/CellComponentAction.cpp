#include "app/grid/CellComponentAction.h"

#include "engine/log.h"

namespace app {

VirtualTilePtr CellComponentAction::tile() const {
    return std::dynamic_pointer_cast<VirtualTile>(component_);
}

VirtualBlockPtr CellComponentAction::block() const {
    return std::dynamic_pointer_cast<VirtualBlock>(component_);
}

CellComponentAction& CellComponentAction::AddPrime(Handler h) {
    prime_.add(std::move(h));
    return *this;
}

CellComponentAction& CellComponentAction::AddStart(Handler h) {
    start_.add(std::move(h));
    return *this;
}

CellComponentAction& CellComponentAction::AddFinish(Handler h) {
    finish_.add(std::move(h));
    return *this;
}

void CellComponentAction::DispatchPrime() {
    // A handler may drop the last other owner; the lists live in this action.
    auto keep = weak_from_this().lock();
    prime_.raise();
}

void CellComponentAction::DispatchStart() {
    started_ = true;
    auto keep = weak_from_this().lock();
    start_.raise();
}

void CellComponentAction::DispatchFinish() {
    // A second finish would prime the next action twice and end its batch early.
    if (finished_) {
        eng::Log::warning("CellComponentAction finished twice; the second finish is ignored");
        return;
    }
    finished_ = true;
    auto keep = weak_from_this().lock();
    finish_.raise();
}

void CellComponentAction::clearHandlers() {
    prime_.clear();
    start_.clear();
    finish_.clear();
}

}  // namespace app
