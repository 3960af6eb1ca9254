/*
 * Chooses a swap by listing the possible matches, pricing them on a plain copy of the board and
 * walking down the ranked list by skill. When no match is possible it falls back to a random
 * search for a swap the board accepts. Pricing exchanges two tiles on the copy, asks the board for
 * the score and exchanges them back, so one copy serves the whole ranking. Only the final step,
 * performing the chosen swap, changes the live board.
 */
#include "app/match/AIMoveChoice.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/grid/VirtualGrid.h"
#include "engine/log.h"
#include "pw/random/Random.h"

namespace app {

namespace {

constexpr std::array<pw::INPUT_TYPE, 4> kSwipes = {
    pw::INPUT_TYPE::SWIPE_UP, pw::INPUT_TYPE::SWIPE_DOWN, pw::INPUT_TYPE::SWIPE_LEFT,
    pw::INPUT_TYPE::SWIPE_RIGHT};

// Puts the level session back as it was, whatever the pricing drew.
class LevelSessionGuard {
public:
    LevelSessionGuard()
        : seeded_(pw::Random::isSeeded(LevelActions::RANDOM_SESSION_ID)),
          seed_(seeded_ ? pw::Random::getSeed(LevelActions::RANDOM_SESSION_ID) : 0) {}
    // A session that had no seed at the start is left alone, since there is no saved state to put
    // back.
    ~LevelSessionGuard() {
        if (seeded_) pw::Random::setSeed(LevelActions::RANDOM_SESSION_ID, seed_);
    }
    // A copied guard would restore the seed a second time, at the end of its own life.
    LevelSessionGuard(const LevelSessionGuard&) = delete;
    LevelSessionGuard& operator=(const LevelSessionGuard&) = delete;

private:
    // Must stay declared before seed_: members are initialised in this order, and seed_ reads
    // seeded_.
    bool seeded_;
    std::int32_t seed_;
};

// Both ends are included. For 0 to 7 a draw of 0.5 gives 8 * 0.5 = 4; a draw of 1 would give 8 and
// is clamped to 7.
int drawInt(int min, int max, const AIMoveChoice::Draw& draw) {
    // The same floor-and-clamp as the random service's whole-number draws.
    const float r = draw();
    const int value = min + static_cast<int>(static_cast<float>(max - min + 1) * r);
    return std::clamp(value, min, max);
}

// The board's tiles as plain ones (kind and place only, no blocks), written
// into `copy`: a tile object that only the copy holds, with nothing queued,
// is rewritten in place instead of made again, so a copy kept between calls
// costs no allocation.
void refreshPlainCopy(const VirtualCellGrid& cells, VirtualCellGrid& copy) {
    copy.resize(cells.size());
    for (std::size_t x = 0; x < cells.size(); ++x) {
        copy[x].resize(cells[x].size());
        for (std::size_t y = 0; y < cells[x].size(); ++y) {
            VirtualCell& into = copy[x][y];
            into.virtualBlock.reset();
            const VirtualTilePtr& tile = cells[x][y].virtualTile;
            if (!tile) {
                into.virtualTile.reset();
                continue;
            }
            VirtualTilePtr& plain = into.virtualTile;
            if (plain && plain.use_count() == 1 && !plain->AlreadyHasActions()) {
                // A reused tile must end up like a newly made one, so whatever the last board left
                // in these fields is overwritten. A further field that affects pricing would need
                // resetting here too.
                plain->Type = tile->Type;
                plain->Index = tile->Index;
                plain->SpecialType = SpecialTileType::None;
                plain->SeasoningType = SeasoningTileType::None;
                plain->ForceLocked = false;
            } else {
                plain = std::make_shared<VirtualTile>(tile->Type, tile->Index);
            }
        }
    }
}

}  // namespace

AIMoveChoice::AIMoveChoice(VirtualGrid& board, const Grid::LevelData& level,
                           const Grid::TileTable& tiles)
    : board_(board), level_(level), tiles_(tiles) {}

AIMoveChoice::Draw AIMoveChoice::defDraw() {
    return [] { return pw::Random::random(pw::Random::kDefaultSession); };
}

VirtualCellGrid AIMoveChoice::PlainCopy(const VirtualCellGrid& cells) {
    VirtualCellGrid copy;
    refreshPlainCopy(cells, copy);
    return copy;
}

float AIMoveChoice::GetScoreForMove(const Move& move) const {
    // Checked before pricing, because scoreOnCopy indexes the copy with no range check of its own.
    if (!board_.IsOnBoard(move[0]) || !board_.IsOnBoard(move[1])) return 0;
    LevelSessionGuard guard;
    VirtualCellGrid copy = PlainCopy(board_.VirtualCells());
    return scoreOnCopy(move, copy);
}

float AIMoveChoice::scoreOnCopy(const Move& move, VirtualCellGrid& copy) const {
    VirtualCell& a = copy[static_cast<std::size_t>(move[0].x)][static_cast<std::size_t>(move[0].y)];
    VirtualCell& b = copy[static_cast<std::size_t>(move[1].x)][static_cast<std::size_t>(move[1].y)];
    std::swap(a.virtualTile, b.virtualTile);
    // The swap exchanges pointers only, so each tile's Index still names its old cell until it is
    // set here. Either cell may be empty.
    if (a.virtualTile) a.virtualTile->Index = move[0];
    if (b.virtualTile) b.virtualTile->Index = move[1];
    float score = 0;
    board_.CheckMatchesOnCells({move[0], move[1]}, score, false, false, &copy, false);
    // The look-ahead only reads the copy: swapping back restores it exactly.
    std::swap(a.virtualTile, b.virtualTile);
    if (a.virtualTile) a.virtualTile->Index = move[0];
    if (b.virtualTile) b.virtualTile->Index = move[1];
    return score;
}

std::vector<AIMoveChoice::Ranked> AIMoveChoice::RankMoves() const {
    std::vector<Ranked> ranked;
    const std::vector<Move> moves =
        Grid::LevelActions::GetAllPossibleMatches(level_, board_.VirtualCells(), tiles_);
    if (moves.empty()) return ranked;
    ranked.reserve(moves.size());
    // One copy for every candidate: each is priced on it and swapped back.
    LevelSessionGuard guard;
    // Kept per thread so that later rankings reuse its cells and tiles. It holds the previous
    // board until refreshed, so the refresh must come before any pricing.
    thread_local VirtualCellGrid copy;
    refreshPlainCopy(board_.VirtualCells(), copy);
    for (const Move& move : moves) {
        const bool onBoard = board_.IsOnBoard(move[0]) && board_.IsOnBoard(move[1]);
        // A move off the board is not dropped; it stays in the list with a price of 0.
        ranked.push_back({move, onBoard ? scoreOnCopy(move, copy) : 0.0f});
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Ranked& l, const Ranked& r) { return l.score > r.score; });
    return ranked;
}

// With skill 0.7, draws of 0.9 and then 0.4 pass over the best move and take rank 1. For an empty
// list the 0 returned is no usable index, so callers must check for that first.
std::size_t AIMoveChoice::PickRank(std::size_t count, float skill, const Draw& draw) {
    if (count == 0) return 0;
    std::size_t rank = 0;
    while (rank + 1 < count) {
        if (draw() <= skill) break;
        ++rank;
    }
    return rank;
}

std::optional<AIMoveChoice::Move> AIMoveChoice::AnyValidSwap(const Draw& draw) const {
    const int width = board_.Width();
    const int height = board_.Height();
    // The random search below only ends on a board that has a valid swap.
    std::optional<Move> first;
    // Scans for one valid swap, which both proves that the search can succeed and serves as the
    // answer if the draws run out.
    for (int x = 0; x < width && !first; ++x)
        for (int y = 0; y < height && !first; ++y)
            for (pw::INPUT_TYPE swipe : kSwipes)
                if (board_.IsSwapValid(swipe, {x, y})) {
                    first = Move{GridIndex{x, y}, *VirtualGrid::Neighbour(swipe, {x, y})};
                    break;
                }
    if (!first) return std::nullopt;

    // A generous bound: a single valid cell is found in about width x height draws.
    const int attempts = 64 * width * height;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const GridIndex cell{drawInt(0, width - 1, draw), drawInt(0, height - 1, draw)};
        // Sorting the four swipes by random keys shuffles them. The loop below does not stop at a
        // valid swipe, so the one with the highest key wins.
        std::array<std::pair<float, pw::INPUT_TYPE>, 4> order;
        for (std::size_t i = 0; i < kSwipes.size(); ++i)
            order[i] = {draw(), kSwipes[i]};
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& l, const auto& r) { return l.first < r.first; });
        std::optional<GridIndex> target;
        for (const auto& [key, swipe] : order)
            if (board_.IsSwapValid(swipe, cell)) target = VirtualGrid::Neighbour(swipe, cell);
        if (target) return Move{cell, *target};
    }
    return first;
}

// The random source is used only when there is a real choice: a single possible match is taken
// outright.
std::optional<AIMoveChoice::Move> AIMoveChoice::ChooseSwap(float skill, const Draw& draw) const {
    const std::vector<Ranked> ranked = RankMoves();
    if (ranked.size() == 1) return ranked.front().move;
    if (!ranked.empty()) return ranked[PickRank(ranked.size(), skill, draw)].move;
    return AnyValidSwap(draw);
}

bool AIMoveChoice::AIExecuteValidSwap(float skill) {
    const std::optional<Move> move = ChooseSwap(skill);
    if (!move) {
        eng::Log::warning("AIExecuteValidSwap: no valid swap on the board, the move is passed");
        return false;
    }
    board_.PerformSwap((*move)[0], (*move)[1]);
    return true;
}

}  // namespace app
