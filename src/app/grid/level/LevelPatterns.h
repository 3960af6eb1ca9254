// The shapes of a line that one swap completes, by line length (3, 4, 5).
// A pattern is a box of columns x rows cells, origin at its lower-left cell,
// dx to the right and dy upwards; the marked cells hold the line's tiles and
// the one unmarked cell on the line's axis is filled by the swap. The tables
// are fixed: the generator and the move search walk them in this order, and
// both phones must walk them alike.
#pragma once

#include <array>
#include <span>
#include <utility>

namespace app {

struct PatternOffset {
    int dx = 0;
    int dy = 0;
    constexpr bool operator==(const PatternOffset&) const = default;
};

struct LevelPattern {
    int columns = 0;
    int rows = 0;
    // Marked cells, column by column (dx, then dy), the order the checks walk.
    std::array<PatternOffset, 5> cells{};
    int count = 0;

    std::span<const PatternOffset> marked() const {
        return {cells.data(), static_cast<std::size_t>(count)};
    }
    bool isMarked(int dx, int dy) const;
};

class LevelPatterns {
public:
    // Patterns of a line length, in table order; empty for any length but 3, 4 or 5.
    static std::span<const LevelPattern> ForLength(int length);
    // The two cells of a length-3 pattern whose swap completes its line,
    // found by identity; any other pattern gives the first table entry's pair.
    static std::pair<PatternOffset, PatternOffset> SwapOffsets(const LevelPattern& pattern);
};

}  // namespace app
