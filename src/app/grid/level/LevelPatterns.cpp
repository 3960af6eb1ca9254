/*
 * Holds the fixed tables of near-complete lines and answers lookups on them. The tables are built
 * together on the first call, and ForLength then hands out views into them rather than copies.
 * Callers pass an element of such a view back to SwapOffsets, which recognises it by its address,
 * so the pattern must come from ForLength.
 */
#include "app/grid/level/LevelPatterns.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace app {

namespace {

// Takes at most five marks, the size of the cells array, and sorts them, so a table entry may list
// its marks in any order.
LevelPattern make(int columns, int rows, std::initializer_list<PatternOffset> marked) {
    LevelPattern p;
    p.columns = columns;
    p.rows = rows;
    std::vector<PatternOffset> sorted(marked);
    std::sort(sorted.begin(), sorted.end(), [](PatternOffset a, PatternOffset b) {
        return a.dx != b.dx ? a.dx < b.dx : a.dy < b.dy;
    });
    for (PatternOffset o : sorted)
        p.cells[static_cast<std::size_t>(p.count++)] = o;
    return p;
}

struct Tables {
    std::vector<LevelPattern> three{
        make(3, 2, {{0, 1}, {1, 0}, {2, 0}}), make(3, 2, {{0, 0}, {1, 1}, {2, 0}}),
        make(3, 2, {{0, 0}, {1, 0}, {2, 1}}), make(3, 2, {{0, 0}, {1, 1}, {2, 1}}),
        make(3, 2, {{0, 1}, {1, 0}, {2, 1}}), make(3, 2, {{0, 1}, {1, 1}, {2, 0}}),
        make(2, 3, {{0, 0}, {0, 1}, {1, 2}}), make(2, 3, {{0, 0}, {0, 2}, {1, 1}}),
        make(2, 3, {{0, 1}, {0, 2}, {1, 0}}), make(2, 3, {{0, 2}, {1, 0}, {1, 1}}),
        make(2, 3, {{0, 1}, {1, 0}, {1, 2}}), make(2, 3, {{0, 0}, {1, 1}, {1, 2}}),
    };
    // Runs parallel to `three`: entry i is the swap for pattern i, so both lists must be edited
    // together. Pattern 1 marks (0,0), (1,1), (2,0); its swap of (1,0) with (1,1) brings the
    // middle tile down and fills row 0.
    std::vector<std::pair<PatternOffset, PatternOffset>> threeSwaps{
        {{0, 0}, {0, 1}}, {{1, 0}, {1, 1}}, {{2, 0}, {2, 1}}, {{0, 0}, {0, 1}},
        {{1, 0}, {1, 1}}, {{2, 0}, {2, 1}}, {{0, 2}, {1, 2}}, {{0, 1}, {1, 1}},
        {{0, 0}, {1, 0}}, {{0, 2}, {1, 2}}, {{0, 1}, {1, 1}}, {{0, 0}, {1, 0}},
    };
    // Only an inner cell of the line is missing here and in `five`; with an end cell missing,
    // three tiles would already stand in a row.
    std::vector<LevelPattern> four{
        make(4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 0}}), make(4, 2, {{0, 0}, {1, 1}, {2, 0}, {3, 0}}),
        make(4, 2, {{0, 1}, {1, 1}, {2, 0}, {3, 1}}), make(4, 2, {{0, 1}, {1, 0}, {2, 1}, {3, 1}}),
        make(2, 4, {{0, 0}, {0, 2}, {0, 3}, {1, 1}}), make(2, 4, {{0, 0}, {0, 1}, {0, 3}, {1, 2}}),
        make(2, 4, {{0, 2}, {1, 0}, {1, 1}, {1, 3}}), make(2, 4, {{0, 1}, {1, 0}, {1, 2}, {1, 3}}),
    };
    std::vector<LevelPattern> five{
        make(5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 0}, {4, 0}}),
        make(5, 2, {{0, 1}, {1, 1}, {2, 0}, {3, 1}, {4, 1}}),
        make(2, 5, {{0, 2}, {1, 0}, {1, 1}, {1, 3}, {1, 4}}),
        make(2, 5, {{0, 0}, {0, 1}, {0, 3}, {0, 4}, {1, 2}}),
    };
};

// Built on first use, read-only afterwards.
const Tables& tables() {
    // Never copied or changed after construction, which keeps the element addresses and the spans
    // given out valid.
    static const Tables t;
    return t;
}

}  // namespace

bool LevelPattern::isMarked(int dx, int dy) const {
    for (PatternOffset o : marked())
        if (o.dx == dx && o.dy == dy) return true;
    return false;
}

std::span<const LevelPattern> LevelPatterns::ForLength(int length) {
    switch (length) {
        case 3:
            return tables().three;
        case 4:
            return tables().four;
        case 5:
            return tables().five;
        default:
            return {};
    }
}

std::pair<PatternOffset, PatternOffset> LevelPatterns::SwapOffsets(const LevelPattern& pattern) {
    const Tables& t = tables();
    // Compares addresses, not contents, so an equal copy of a pattern is not found.
    for (std::size_t i = 0; i < t.three.size(); ++i)
        if (&t.three[i] == &pattern) return t.threeSwaps[i];
    return t.threeSwaps.front();
}

}  // namespace app
