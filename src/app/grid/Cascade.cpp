// Planted cascades: a refill may plant one group of new tiles that, with
// tiles already of that kind, forms a run of its own. The candidates are
// weighed by how many of their cells already hold the kind; one seeded
// draw picks.
#include <algorithm>
#include <charconv>
#include <cstdint>

#include "app/grid/VirtualGrid.h"
#include "engine/log.h"
#include "pw/random/RandomWeight.h"

namespace app {

namespace {

char* writeCellNumber(char* out, int v) {
    if (v >= 0 && v < 10) {
        *out = static_cast<char>('0' + v);
        return out + 1;
    }
    return std::to_chars(out, out + 12, v).ptr;
}

// "(x, y)": GridIndex::ToString's form, without its temporaries.
char* writeIndex(char* out, GridIndex i) {
    *out++ = '(';
    out = writeCellNumber(out, i.x);
    *out++ = ',';
    *out++ = ' ';
    out = writeCellNumber(out, i.y);
    *out++ = ')';
    return out;
}

// The kind's name, then the sorted cells: occupied first, then empty.
void makeKey(std::string& key, TileType type, const std::vector<GridIndex>& occupied,
             const std::vector<GridIndex>& empty) {
    const std::string_view name = TileTypeName(type);
    constexpr std::size_t kIndexMost = 28;  // two 11-character numbers and "(, )"
    const std::size_t most = name.size() + kIndexMost * (occupied.size() + empty.size());
    char small[512];
    std::string large;
    char* begin = small;
    if (most > sizeof small) {
        large.resize(most);
        begin = large.data();
    }
    char* out = std::copy(name.begin(), name.end(), begin);
    for (GridIndex i : occupied)
        out = writeIndex(out, i);
    for (GridIndex i : empty)
        out = writeIndex(out, i);
    key.assign(begin, out);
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

bool VirtualGrid::CascadeKeys::insert(TileType type, const std::vector<GridIndex>& occupied,
                                      const std::vector<GridIndex>& empty) {
    // The same key text: the same kind's name and the same cells in order.
    const std::size_t count = occupied.size() + empty.size();
    const std::uint64_t hash = keyHash(type, occupied, empty);
    if (2 * (seen_.size() + 1) > slots_.size()) grow();
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = static_cast<std::size_t>(hash) & mask;
    for (; slots_[slot] != 0; slot = (slot + 1) & mask) {
        const Seen& seen = seen_[slots_[slot] - 1];
        if (seen.hash != hash || seen.count != count) continue;
        if (seen.type != type && TileTypeName(seen.type) != TileTypeName(type)) continue;
        const GridIndex* cells = cells_.data() + seen.offset;
        if (std::equal(occupied.begin(), occupied.end(), cells) &&
            std::equal(empty.begin(), empty.end(), cells + occupied.size()))
            return false;
    }
    seen_.push_back({type, hash, cells_.size(), count});
    slots_[slot] = seen_.size();
    cells_.insert(cells_.end(), occupied.begin(), occupied.end());
    cells_.insert(cells_.end(), empty.begin(), empty.end());
    return true;
}

void VirtualGrid::CascadeKeys::grow() {
    slots_.assign(slots_.empty() ? 64 : 2 * slots_.size(), 0);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = 0; i < seen_.size(); ++i) {
        std::size_t slot = static_cast<std::size_t>(seen_[i].hash) & mask;
        while (slots_[slot] != 0)
            slot = (slot + 1) & mask;
        slots_[slot] = i + 1;
    }
}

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
