// The computer opponent's swap choice: every possible swap is priced by a
// look-ahead on a plain copy of the board, the list is ranked best first and
// one is picked by the computer's skill. The look-ahead never touches the live
// board, its grid actions or the level session: its pricing draws only from
// "def", and the level session's state is put back after the ranking.
//
// A board on which no cell admits a valid swap has no move to offer: the
// choice says so (none) instead of searching forever, and the turn routine
// passes the move.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "app/grid/VirtualCell.h"
#include "app/grid/level/LevelActions.h"

namespace app {

class VirtualGrid;

class AIMoveChoice {
public:
    using Move = Grid::Move;
    struct Ranked {
        Move move;
        float score = 0;
    };
    // A uniform draw in [0, 1).
    using Draw = std::function<float()>;

    AIMoveChoice(VirtualGrid& board, const Grid::LevelData& level, const Grid::TileTable& tiles);

    // The board's tiles as plain tiles of the same kind and cell: no blocks,
    // specials, seasonings or locks.
    static VirtualCellGrid PlainCopy(const VirtualCellGrid& cells);
    // The price of the move's match on a copy with the two tiles exchanged.
    float GetScoreForMove(const Move& move) const;
    // The possible moves priced, best first; equal prices keep the found order.
    std::vector<Ranked> RankMoves() const;
    // The rank taken among count moves: from the best, each draw r <= skill
    // takes the current one; the last is taken without a draw.
    static std::size_t PickRank(std::size_t count, float skill, const Draw& draw);
    // The no-move search: a random cell, its swipes in a random order, the
    // last valid one. None when no cell of the board admits a valid swap.
    std::optional<Move> AnyValidSwap(const Draw& draw) const;
    // The move for this skill; none when nothing on the board can be swapped.
    std::optional<Move> ChooseSwap(float skill, const Draw& draw) const;
    std::optional<Move> ChooseSwap(float skill) const { return ChooseSwap(skill, defDraw()); }
    // Chooses and performs one swap through the board; false when none.
    bool AIExecuteValidSwap(float skill);

    static Draw defDraw();

private:
    // Prices the move on a plain copy and leaves the copy as it found it.
    float scoreOnCopy(const Move& move, VirtualCellGrid& copy) const;

    VirtualGrid& board_;
    const Grid::LevelData& level_;
    const Grid::TileTable& tiles_;
};

}  // namespace app
