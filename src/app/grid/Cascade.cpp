// Planted cascades: a refill may plant one group of new tiles that, with
// tiles already of that kind, forms a run of its own. The candidates are
// weighed by how many of their cells already hold the kind; one seeded
// draw picks.
#include <algorithm>
#include <charconv>

#include "app/grid/VirtualGrid.h"
#include "engine/log.h"
#include "pw/random/RandomWeight.h"

namespace app {

namespace {

void appendIndex(std::string& key, GridIndex i) {
    // GridIndex::ToString's form, without its temporaries.
    char number[16];
    key += '(';
    key.append(number, std::to_chars(number, number + sizeof number, i.x).ptr);
    key += ", ";
    key.append(number, std::to_chars(number, number + sizeof number, i.y).ptr);
    key += ')';
}

// The kind's name, then the sorted cells: occupied first, then empty.
void makeKey(std::string& key, TileType type, const std::vector<GridIndex>& occupied,
             const std::vector<GridIndex>& empty) {
    key.assign(TileTypeName(type));
    for (GridIndex i : occupied)
        appendIndex(key, i);
    for (GridIndex i : empty)
        appendIndex(key, i);
}

}  // namespace

CascadeData::CascadeData(TileType type, std::vector<GridIndex> occupied,
                         std::vector<GridIndex> empty)
    : tileType(type), occupiedIndices(std::move(occupied)), emptyIndices(std::move(empty)) {
    SortByComparer(occupiedIndices);
    SortByComparer(emptyIndices);
    makeKey(Key, tileType, occupiedIndices, emptyIndices);
}

void VirtualGrid::AddPossibleCascade(std::vector<std::string>& keys, TileType type,
                                     const std::vector<GridIndex>& occupied,
                                     const std::vector<GridIndex>& empty) {
    // Most candidates repeat one already weighed: compare keys before making one.
    thread_local std::vector<GridIndex> sortedOccupied, sortedEmpty;
    thread_local std::string key;
    sortedOccupied.assign(occupied.begin(), occupied.end());
    sortedEmpty.assign(empty.begin(), empty.end());
    SortByComparer(sortedOccupied);
    SortByComparer(sortedEmpty);
    makeKey(key, type, sortedOccupied, sortedEmpty);
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) return;
    auto candidate = std::make_shared<CascadeData>(CascadeData::Sorted{}, type, sortedOccupied,
                                                   sortedEmpty, key);
    keys.push_back(candidate->Key);
    if (collecting_) collecting_->push_back(candidate);
    const float weight = level_.existingCascadeWeightMultiplier *
                         static_cast<float>(candidate->occupiedIndices.size() + 1);
    pw::Random::weight().add(CASCADE_WEIGHTS, pw::WeightPair(candidate, weight));
}

std::vector<std::shared_ptr<const CascadeData>> VirtualGrid::CollectCascadeCandidates(
    const std::vector<GridIndex>& fillList) {
    std::vector<std::shared_ptr<const CascadeData>> found;
    collecting_ = &found;
    std::vector<std::string> keys;
    std::vector<TileType> kinds;
    for (TileType k : RefillCandidates())
        if (k != TileType::TileBlank) kinds.push_back(k);

    // One cell of a search direction: false when it ends the direction.
    auto visit = [&](GridIndex at, TileType k, std::vector<GridIndex>& occupied,
                     std::vector<GridIndex>& empty) {
        const VirtualCell* cell = GetVirtualCellAt(at);
        if (!cell->IsBlockNull()) return false;
        if (!cell->virtualTile) {
            if (empty.size() + occupied.size() > 2) AddPossibleCascade(keys, k, occupied, empty);
            empty.push_back(at);
            return true;
        }
        if (cell->virtualTile->Type != k) return false;
        occupied.push_back(at);
        return true;
    };
    // Towards lower coordinates first, then higher.
    auto search = [&](GridIndex e, TileType k, GridIndex step) {
        std::vector<GridIndex> empty{e}, occupied;
        const GridIndex back{-step.x, -step.y};
        for (GridIndex at = e + back; IsOnBoard(at); at = at + back)
            if (!visit(at, k, occupied, empty)) break;
        for (GridIndex at = e + step; IsOnBoard(at); at = at + step)
            if (!visit(at, k, occupied, empty)) break;
        if (empty.size() + occupied.size() > 2) AddPossibleCascade(keys, k, occupied, empty);
    };
    for (GridIndex e : fillList)
        for (TileType k : kinds) {
            search(e, k, {1, 0});
            search(e, k, {0, 1});
        }
    collecting_ = nullptr;
    return found;
}

void VirtualGrid::Cascade(std::vector<GridIndex>& fillList, std::vector<VirtualTilePtr>& newTiles,
                          std::vector<int>& filledColumns) {
    --cascadeComboCount_;
    pw::RandomWeight& weights = pw::Random::weight();
    weights.start(CASCADE_WEIGHTS);
    const auto candidates = CollectCascadeCandidates(fillList);

    if (candidates.empty()) {
        // A board outcome, not a fault: the budget unit is spent anyway.
        eng::Log::info("No possible cascades.");
        return;
    }
    std::shared_ptr<const CascadeData> picked =
        weights.get<CascadeData>(CASCADE_WEIGHTS, LevelActions::RANDOM_SESSION_ID);
    if (!picked) {
        // A draw of exactly 1.0 walks past every weight: it takes the last
        // candidate that can be picked, as an index draw clamps to its top.
        if (const auto* list = weights.list(CASCADE_WEIGHTS))
            for (auto it = list->rbegin(); it != list->rend(); ++it)
                if (it->weightValue() > 0) {
                    picked = it->objectAs<CascadeData>();
                    break;
                }
    }
    weights.end(CASCADE_WEIGHTS);
    if (!picked) return;

    for (GridIndex index : picked->emptyIndices) {
        VirtualCell* cell = GetVirtualCellAt(index);
        auto tile = std::make_shared<VirtualTile>(picked->tileType, index);
        cell->virtualTile = tile;
        newTiles.push_back(tile);
        if (auto it = std::find(fillList.begin(), fillList.end(), index); it != fillList.end())
            fillList.erase(it);
        if (std::find(filledColumns.begin(), filledColumns.end(), index.x) == filledColumns.end())
            filledColumns.push_back(index.x);
    }
}

}  // namespace app
