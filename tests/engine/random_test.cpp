/*
 * Draws numbers from the engine's shared generator and checks their bounds, their spread and their
 * repeatability. The fixture reseeds that generator before each test, so a failure shows up again
 * with the same numbers whichever tests ran earlier. Integer ranges leave out their top, while
 * float ranges include both ends and take them in either order. The last test uses separate state
 * objects, which the shared generator must not touch.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace {

using eng::Random;

class EngineRandom : public ::testing::Test {
protected:
    void SetUp() override { Random::initState(12345); }
    static constexpr int kDraws = 20000;
};

TEST_F(EngineRandom, IntRangeStaysInsideAndNeverReturnsTheTop) {
    struct Range {
        int min, max;
    };
    // The last two widths overflow a signed int: from INT_MIN to INT_MAX is 4294967295 and from -1
    // to INT_MAX is 2147483648.
    const Range ranges[] = {{0, 2}, {0, 5}, {-3, 4}, {10, 11}, {INT_MIN, INT_MAX}, {-1, INT_MAX}};
    for (const Range& r : ranges) {
        std::set<int> seen;
        for (int i = 0; i < kDraws; ++i) {
            int v = Random::range(r.min, r.max);
            ASSERT_GE(v, r.min);
            ASSERT_LT(v, r.max);
            seen.insert(v);
        }
        // Widened before subtracting, since the widest case does not fit an int. Full coverage is
        // asked of the narrow ranges alone: 20000 draws will practically hit each of 7 values, but
        // could not fill a range of billions.
        long long span = static_cast<long long>(r.max) - r.min;
        if (span <= 10) {
            EXPECT_EQ(static_cast<long long>(seen.size()), span) << r.min;  // every value drawn
        }
    }
}

TEST_F(EngineRandom, DegenerateRangesGiveTheMinimum) {
    EXPECT_EQ(Random::range(5, 5), 5);
    // A reversed integer range collapses to its first argument, unlike the float overload, which
    // treats reversed ends as a normal range.
    EXPECT_EQ(Random::range(5, 3), 5);
    EXPECT_EQ(Random::range(2.5f, 2.5f), 2.5f);
}

TEST_F(EngineRandom, FloatRangeIsInclusiveEitherWayRound) {
    for (int i = 0; i < kDraws; ++i) {
        float v = Random::range(-1.5f, 2.0f);
        ASSERT_GE(v, -1.5f);
        ASSERT_LE(v, 2.0f);
        float r = Random::range(3.0f, 1.0f);
        ASSERT_GE(r, 1.0f);
        ASSERT_LE(r, 3.0f);
        float u = Random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
}

TEST_F(EngineRandom, ValueCoversTheUnitInterval) {
    // The two start at opposite ends, so the first draw replaces both.
    float lo = 1, hi = 0;
    for (int i = 0; i < kDraws; ++i) {
        float v = Random::value();
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
}

TEST_F(EngineRandom, PointsLieInsideOrOnTheUnitShapes) {
    for (int i = 0; i < 2000; ++i) {
        ASSERT_LE(Random::insideUnitSphere().length(), 1.0f);
        ASSERT_LE(Random::insideUnitCircle().length(), 1.0f);
        ASSERT_NEAR(Random::onUnitSphere().length(), 1.0f, 1e-5f);
    }
}

TEST_F(EngineRandom, InitStateMakesDrawsRepeatable) {
    auto draw = [] {
        std::vector<float> v;
        for (int i = 0; i < 8; ++i)
            v.push_back(Random::range(0.0f, 100.0f));
        return v;
    };
    Random::initState(7);
    auto first = draw();
    Random::initState(7);
    EXPECT_EQ(draw(), first);
    Random::initState(8);
    EXPECT_NE(draw(), first);
}

TEST_F(EngineRandom, SeparateStatesDoNotDisturbEachOther) {
    eng::RandomState a(99), b(99);
    std::uint32_t first = a.nextUInt();
    Random::value();  // the shared generator is another state
    EXPECT_EQ(b.nextUInt(), first);
}

}  // namespace
