// A recorded match as plain text, one move per line, so a bug report can
// carry the exact game:
//
//   # comment
//   swap 3 4 3 5      (the two cells, x y x y)
//   recipe 1          (a recipe slot)
//
// Blank lines and lines starting with '#' are skipped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/grid/GridIndex.h"

namespace sim {

struct SimMove {
    enum class Kind { Swap, Recipe };
    Kind kind = Kind::Swap;
    app::GridIndex first;
    app::GridIndex second;
    int slot = -1;
    int line = 0;  // where it was read; 0 when played live
};

struct MoveListError {
    int line = 0;
    std::string message;
};

struct ParsedMoves {
    std::vector<SimMove> moves;
    std::vector<MoveListError> errors;
};

// Every line is read; each malformed one is reported with its number.
ParsedMoves ParseMoveList(std::string_view text);
std::string FormatMove(const SimMove& move);

}  // namespace sim
