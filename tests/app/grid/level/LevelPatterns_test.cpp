// The pattern tables: sizes, and that each length-3 pattern's swap pair
// really completes its line.
#include "app/grid/level/LevelPatterns.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using app::LevelPattern;
using app::LevelPatterns;
using app::PatternOffset;

// After moving the cell at `from` to `to`, the marked cells lie on one straight line.
bool formsLine(const LevelPattern& p, PatternOffset from, PatternOffset to) {
    // Being a set, it shrinks if the moved cell lands on one that is already marked.
    std::set<std::pair<int, int>> cells;
    for (PatternOffset o : p.marked())
        cells.insert({o.dx, o.dy});
    // Nothing is erased when `from` is not a marked cell, so there is no such move to judge.
    if (!cells.erase({from.dx, from.dy})) return false;
    cells.insert({to.dx, to.dy});
    std::set<int> xs, ys;
    for (auto [x, y] : cells)
        xs.insert(x), ys.insert(y);
    const int n = static_cast<int>(cells.size());
    // A single column is a line only without gaps: rows 0, 1, 2 span 2, which is 3 - 1, while rows
    // 0, 1, 3 span 3 and fail.
    if (xs.size() == 1)
        return static_cast<int>(ys.size()) == n && *ys.rbegin() - *ys.begin() == n - 1;
    if (ys.size() == 1)
        return static_cast<int>(xs.size()) == n && *xs.rbegin() - *xs.begin() == n - 1;
    return false;
}

TEST(LevelPatternsTest, TablesHoldTwelveEightAndFourPatternsOfTheirLength) {
    const struct {
        int length;
        std::size_t count;
    } cases[] = {{3, 12}, {4, 8}, {5, 4}};
    for (auto c : cases) {
        auto patterns = LevelPatterns::ForLength(c.length);
        ASSERT_EQ(patterns.size(), c.count) << c.length;
        for (const LevelPattern& p : patterns) {
            EXPECT_EQ(static_cast<int>(p.marked().size()), c.length);
            // The box is as long as the line and two cells across, which leaves room for the odd
            // tile beside it, lying or standing.
            EXPECT_TRUE((p.columns == c.length && p.rows == 2) ||
                        (p.columns == 2 && p.rows == c.length));
            for (PatternOffset o : p.marked()) {
                EXPECT_LT(o.dx, p.columns);
                EXPECT_LT(o.dy, p.rows);
            }
        }
    }
    // Lengths just outside 3 to 5 give an empty list, so a caller may loop over the result without
    // checking the length first.
    EXPECT_TRUE(LevelPatterns::ForLength(2).empty());
    EXPECT_TRUE(LevelPatterns::ForLength(6).empty());
}

TEST(LevelPatternsTest, SwapPairOfEachLengthThreePatternCompletesItsLine) {
    for (const LevelPattern& p : LevelPatterns::ForLength(3)) {
        auto [a, b] = LevelPatterns::SwapOffsets(p);
        // The distances add up to 1 only for direct neighbours, so a diagonal pair, with a sum of
        // 2, fails.
        EXPECT_EQ(std::abs(a.dx - b.dx) + std::abs(a.dy - b.dy), 1);
        const bool aMarked = p.isMarked(a.dx, a.dy);
        const bool bMarked = p.isMarked(b.dx, b.dy);
        ASSERT_NE(aMarked, bMarked) << "one cell of the pair holds the line's odd tile";
        // The tile moves from the marked cell to the unmarked one; the pair may name them in
        // either order, so the direction is chosen here.
        EXPECT_TRUE(aMarked ? formsLine(p, a, b) : formsLine(p, b, a));
    }
}

TEST(LevelPatternsTest, LongerPatternsAreOneSwapFromTheirLine) {
    for (int length : {4, 5})
        for (const LevelPattern& p : LevelPatterns::ForLength(length)) {
            bool found = false;
            // Each marked cell is tried with a flip in either axis, without asking which way the
            // box lies. Only the flip across the two-cell side can bring the odd tile into line;
            // one along the length leaves it beside the line.
            for (PatternOffset o : p.marked())
                for (PatternOffset to :
                     {PatternOffset{o.dx, 1 - o.dy}, PatternOffset{1 - o.dx, o.dy}})
                    found = found || (!p.isMarked(to.dx, to.dy) && formsLine(p, o, to));
            EXPECT_TRUE(found) << length;
        }
}

TEST(LevelPatternsTest, PatternOutsideTheLengthThreeTableGetsTheFirstPair) {
    // A length-4 pattern has no entry of its own in the swap pairs, so this pins the fallback to
    // the first one.
    const LevelPattern& four = LevelPatterns::ForLength(4).front();
    EXPECT_EQ(LevelPatterns::SwapOffsets(four),
              LevelPatterns::SwapOffsets(LevelPatterns::ForLength(3).front()));
}

}  // namespace
