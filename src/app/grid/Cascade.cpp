// Planted cascades: a refill may plant one group of new tiles that, with
// tiles already of that kind, forms a run of its own. The candidates are
// weighed by how many of their cells already hold the kind; one seeded
// draw picks.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "app/grid/VirtualGrid.h"
#include "engine/log.h"
#include "pw/random/RandomWeight.h"

namespace app {

namespace {

// "(x, y)": GridIndex::ToString's form, without its temporaries.
void appendIndex(std::string& key, GridIndex i) {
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

// Equal keys give equal hashes: the name's text and the cells in order.
std::uint64_t keyHash(TileType type, const std::vector<GridIndex>& occupied,
                      const std::vector<GridIndex>& empty) {
    std::uint64_t h = 14695981039346656037ull;
    auto mix = [&h](std::uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    for (char c : TileTypeName(type))
        mix(static_cast<unsigned char>(c));
    for (GridIndex i : occupied)
        mix((static_cast<std::uint64_t>(static_cast<std::uint32_t>(i.x)) << 32) ^
            static_cast<std::uint32_t>(i.y));
    for (GridIndex i : empty)
        mix((static_cast<std::uint64_t>(static_cast<std::uint32_t>(i.x)) << 32) ^
            static_cast<std::uint32_t>(i.y));
    return h;
}

}  // namespace

CascadeData::CascadeData(TileType type, std::vector<GridIndex> occupied,
                         std::vector<GridIndex> empty)
    : tileType(type), occupiedIndices(std::move(occupied)), emptyIndices(std::move(empty)) {
    SortByComparer(occupiedIndices);
    SortByComparer(emptyIndices);
    makeKey(Key, tileType, occupiedIndices, emptyIndices);
}

class VirtualGrid::CascadeKeys {
public:
    // False when these cells of this kind were weighed already: the same
    // key text, that is the same kind's name and the same cells in order.
    bool insert(TileType type, const std::vector<GridIndex>& occupied,
                const std::vector<GridIndex>& empty) {
        const std::size_t count = occupied.size() + empty.size();
        const std::uint64_t hash = keyHash(type, occupied, empty);
        for (auto [it, end] = byHash_.equal_range(hash); it != end; ++it) {
            const Seen& seen = seen_[it->second];
            if (seen.count != count) continue;
            if (seen.type != type && TileTypeName(seen.type) != TileTypeName(type)) continue;
            const GridIndex* cells = cells_.data() + seen.offset;
            if (std::equal(occupied.begin(), occupied.end(), cells) &&
                std::equal(empty.begin(), empty.end(), cells + occupied.size()))
                return false;
        }
        byHash_.emplace(hash, seen_.size());
        seen_.push_back({type, cells_.size(), count});
        cells_.insert(cells_.end(), occupied.begin(), occupied.end());
        cells_.insert(cells_.end(), empty.begin(), empty.end());
        return true;
    }

private:
    struct Seen {
        TileType type;
        std::size_t offset, count;  // its cells in cells_
    };
    std::vector<Seen> seen_;
    std::vector<GridIndex> cells_;
    std::unordered_multimap<std::uint64_t, std::size_t> byHash_;
};

void VirtualGrid::AddPossibleCascade(CascadeKeys& keys, TileType type,
                                     const std::vector<GridIndex>& occupied,
                                     const std::vector<GridIndex>& empty) {
    // Many candidates repeat one already weighed: compare the cells before
    // making a key.
    thread_local std::vector<GridIndex> sortedOccupied, sortedEmpty;
    sortedOccupied.assign(occupied.begin(), occupied.end());
    sortedEmpty.assign(empty.begin(), empty.end());
    SortByComparer(sortedOccupied);
    SortByComparer(sortedEmpty);
    if (!keys.insert(type, sortedOccupied, sortedEmpty)) return;
    std::string key;
    makeKey(key, type, sortedOccupied, sortedEmpty);
    auto candidate = std::make_shared<CascadeData>(CascadeData::Sorted{}, type, sortedOccupied,
                                                   sortedEmpty, std::move(key));
    if (collecting_) collecting_->push_back(candidate);
    const float weight = level_.existingCascadeWeightMultiplier *
                         static_cast<float>(candidate->occupiedIndices.size() + 1);
    pw::Random::weight().add(CASCADE_WEIGHTS, pw::WeightPair(std::move(candidate), weight));
}

std::vector<std::shared_ptr<const CascadeData>> VirtualGrid::CollectCascadeCandidates(
    const std::vector<GridIndex>& fillList) {
    std::vector<std::shared_ptr<const CascadeData>> found;
    collecting_ = &found;
    CascadeKeys keys;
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
    std::vector<GridIndex> empty, occupied;  // reused by every search
    auto search = [&](GridIndex e, TileType k, GridIndex step) {
        empty.assign(1, e);
        occupied.clear();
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
