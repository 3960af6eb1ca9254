/*
 * Checks the session-based draws of pw::Random against an integer oracle, literal values and
 * mirrored sessions. A session name selects a state: setSeed stores it, each draw steps it once,
 * and getSeed reads it back, so a saved state can be replayed under another name. The name "def"
 * stands apart, drawing from a generator that resetForTests and ResetSessions seed. Tests that
 * predict values run oracleStep beside the session and carry its next state forward by hand.
 */
#include "pw/random/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/log.h"
#include "pw/random/RandomOracle.h"
#include "pw/random/RandomWeight.h"
#include "pw/util/ManagedArray.h"

namespace {

using pw::Random;
using pw_test::oracleStep;
using pw_test::oracleUnit;

constexpr const char* kLevel = "level-random-session";
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { Random::resetForTests(12345); }
    void TearDown() override { Random::resetForTests(); }
    eng::LogCapture log;
};

TEST_F(RandomTest, SeedZeroRepeatsSeedOne) {
    Random::setSeed("a", 0);
    Random::setSeed("b", 1);
    // The two sessions are drawn in turn, so this also needs a draw from one name to leave the
    // other's state alone.
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(Random::random("a"), Random::random("b"));
}

TEST_F(RandomTest, GetSeedReturnsTheSetValueThenTheSteppedState) {
    struct Case {
        std::int32_t seed, stored, afterOne;
    };
    // Row by row: 0 is stored as 1; 42 * 16807 = 705894 needs no reduction; the lowest value steps
    // to -1; 868985321 steps to a remainder of 0, which is replaced by 1 so that the state cannot
    // stay at 0.
    const Case cases[] = {
        {1, 1, 16807},
        {0, 1, 16807},
        {42, 42, 705894},
        {-2147483647 - 1, kIntMin, -1},
        {868985321, 868985321, 1},
    };
    for (const Case& c : cases) {
        Random::setSeed(kLevel, c.seed);
        EXPECT_EQ(Random::getSeed(kLevel), c.stored) << c.seed;
        Random::random(kLevel);
        EXPECT_EQ(Random::getSeed(kLevel), c.afterOne) << c.seed;
    }
    Random::setSeed(kLevel, 1);
    for (int i = 0; i < 4; ++i)
        Random::randomDouble(kLevel);
    EXPECT_EQ(Random::getSeed(kLevel), -1199696159);  // states go negative and stay valid
}

TEST_F(RandomTest, SavedSeedContinuesTheSequence) {
    Random::setSeed(kLevel, 42);
    for (int i = 0; i < 7; ++i)
        Random::randomInt(0, 9, kLevel);
    const std::int32_t snapshot = Random::getSeed(kLevel);
    Random::setSeed("replay", snapshot);
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(Random::random(kLevel), Random::random("replay"));
}

TEST_F(RandomTest, ReseedingRestartsTheSequence) {
    Random::setSeed(kLevel, 99);
    const float first = Random::random(kLevel);
    // Moves the state on, so the check below fails if setSeed leaves an already seeded session as
    // it is.
    Random::random(kLevel);
    Random::setSeed(kLevel, 99);
    EXPECT_EQ(Random::random(kLevel), first);
}

TEST_F(RandomTest, SeededDrawsFollowTheStepExactly) {
    // Literal values for seed 1, then the oracle for a longer run.
    Random::setSeed(kLevel, 1);
    // This is 16807 / 2^30 rounded to float; the next two come from 282475249 and 548906039 in the
    // same way.
    EXPECT_EQ(Random::random(kLevel), 1.5652738511562347e-05f);
    EXPECT_EQ(Random::random(kLevel), 0.263075590133667f);
    // A seeded session's double is the float value widened, with no extra precision, hence the
    // cast from a float literal.
    EXPECT_EQ(Random::randomDouble(kLevel), static_cast<double>(0.5112085938453674f));
    Random::setSeed(kLevel, 2147483647);
    std::int64_t state = 2147483647;
    for (int i = 0; i < 5000; ++i) {
        const auto s = oracleStep(state);
        ASSERT_EQ(Random::randomDouble(kLevel), static_cast<double>(oracleUnit(s.value)));
        state = s.next;
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(RandomTest, DefaultSessionCannotBeSeededOrRead) {
    Random::setSeed("def", 5);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Info);
    EXPECT_EQ(log.lines()[0].text, "[PWRandom](setSeed) Cannot set seed for default session.");
    log.clear();
    EXPECT_EQ(Random::getSeed("def"), 0);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Error);
    EXPECT_EQ(log.lines()[0].text, "[PWRandom](setSeed) Cannot gotten seed for default session.");
    log.clear();
    for (int i = 0; i < 1000; ++i) {
        const double d = Random::randomDouble("def");
        ASSERT_GE(d, 0.0);
        // Here 1.0 itself is excluded, unlike in a seeded session, whose top draws round to
        // exactly 1.0.
        ASSERT_LT(d, 1.0);
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(RandomTest, UnseededNameLogsEveryDrawAndFallsBackToThePlatform) {
    const std::string line = "[PWRandom](randomDouble) No seed set for session \"nobody\"";
    for (int i = 0; i < 3; ++i) {
        const float f = Random::random("nobody");
        EXPECT_GE(f, 0.0f);
        // The upper bound is inclusive because a double just below 1 can round up to 1.0f when
        // narrowed.
        EXPECT_LE(f, 1.0f);
    }
    // The fallback does not seed the name, so the second and third draws log as well.
    EXPECT_EQ(log.count(line), 3);
    EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Info);
    EXPECT_EQ(Random::getSeed("nobody"), 0);  // outside the contract: logged, 0
    EXPECT_TRUE(log.containsPart("(getSeed)"));
}

TEST_F(RandomTest, PlatformSeedMakesTheDefaultSessionRepeatable) {
    Random::resetForTests(7);
    const double a = Random::randomDouble("def");
    Random::resetForTests(7);
    EXPECT_EQ(Random::randomDouble("def"), a);
}

// A tool's next match starts from nothing seeded, as the first did.
TEST_F(RandomTest, ResetSessionsForgetsSeededSessionsAndReseedsTheDefault) {
    Random::ResetSessions(9);
    const double def = Random::randomDouble("def");
    Random::setSeed("level", 42);
    const int first = Random::randomInt(0, 1000, "level");
    Random::randomInt(0, 1000, "level");
    Random::ResetSessions(9);
    EXPECT_EQ(Random::randomDouble("def"), def);
    // Zero cannot be mistaken for a seeded state, because setSeed and the step both turn 0 into 1.
    EXPECT_EQ(Random::getSeed("level"), 0) << "no longer seeded";
    Random::setSeed("level", 42);
    EXPECT_EQ(Random::randomInt(0, 1000, "level"), first);
}

// randomFloat must round after the product and again after the sum; an FMA
// would round once. Model both in double (exact for these magnitudes).
TEST_F(RandomTest, RandomFloatRoundsEachOperationWithoutFusing) {
    const std::array<std::pair<float, float>, 4> ranges{
        {{0.0f, 1.0f}, {-3.7f, 1234.567f}, {0.1f, 0.3f}, {-1000.25f, -999.5f}}};
    int fusedWouldDiffer = 0;
    for (const auto& [min, max] : ranges) {
        Random::setSeed(kLevel, 2024);
        std::int64_t state = 2024;
        for (int i = 0; i < 2000; ++i) {
            const auto s = oracleStep(state);
            state = s.next;
            const float r = oracleUnit(s.value);
            // The range width is rounded to float first, then the product, then the sum: three
            // roundings in all.
            const float d = static_cast<float>(static_cast<double>(max) - static_cast<double>(min));
            const float product = static_cast<float>(static_cast<double>(d) * r);
            const float expected = static_cast<float>(static_cast<double>(product) + min);
            ASSERT_EQ(Random::randomFloat(min, max, kLevel), expected) << min << ".." << max;
            // For the range 0 to 1 the width is 1 and the offset 0, so both forms give r; the
            // other ranges have to supply the difference.
            if (std::fmaf(d, r, min) != expected) ++fusedWouldDiffer;
        }
    }
    EXPECT_GT(fusedWouldDiffer, 0);  // the test could tell a fused build apart
}

TEST_F(RandomTest, RandomIntIsTheFloorOfTheFloatDraw) {
    const std::array<std::pair<int, int>, 5> ranges{
        {{0, 4}, {-10, 10}, {0, 99}, {-1000000, 1000000}, {kIntMin, 2147483647}}};
    for (const auto& [min, max] : ranges) {
        Random::setSeed(kLevel, 77);
        std::int64_t state = 77;
        for (int i = 0; i < 2000; ++i) {
            const auto s = oracleStep(state);
            state = s.next;
            const float lo = static_cast<float>(min);
            // Adding 1 in double avoids int overflow: for max 2147483647 the result is 2147483648,
            // which float holds exactly.
            const float hi = static_cast<float>(static_cast<double>(max) + 1);
            const float d = static_cast<float>(static_cast<double>(hi) - lo);
            const float product = static_cast<float>(static_cast<double>(d) * oracleUnit(s.value));
            // For randomInt(0, 4) the width is 5, so a draw of 0.263 gives 1.315 and floors to 1.
            const double drawn = std::floor(static_cast<float>(static_cast<double>(product) + lo));
            // The minimum is taken in double before the cast: over the full int range a draw of
            // 1.0 gives 2^31, which int cannot hold.
            const int expected = static_cast<int>(std::min<double>(drawn, max));
            const int got = Random::randomInt(min, max, kLevel);
            ASSERT_EQ(got, expected) << min << ".." << max << " step " << i;
            ASSERT_GE(got, min);
            ASSERT_LE(got, max);
        }
    }
}

TEST_F(RandomTest, RandomIntBoundsAreInclusive) {
    Random::setSeed(kLevel, 3);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(Random::randomInt(3, 3, kLevel), 3);
        seen.insert(Random::randomInt(0, 4, kLevel));
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));
}

// State -2^31 makes the next draw exactly 1.0.
TEST_F(RandomTest, DrawOfExactlyOneIsClampedToTheLastChoice) {
    // Each draw replaces the state, here with -1, so the seed has to be set again before every
    // check.
    auto exactOne = [] { Random::setSeed(kLevel, kIntMin); };
    exactOne();
    EXPECT_EQ(Random::random(kLevel), 1.0f);
    exactOne();
    EXPECT_EQ(Random::randomFloat(2.0f, 5.0f, kLevel), 5.0f);
    exactOne();
    // 1.0 * 5 + 0 floors to 5, one past the end, and is clamped to 4.
    EXPECT_EQ(Random::randomInt(0, 4, kLevel), 4);
    exactOne();
    // The same clamp keeps the index inside the container: with three items a draw of 1.0 picks
    // index 2.
    EXPECT_EQ(Random::randomObject(kLevel, std::vector<std::string>{"a", "b", "c"}), "c");
    exactOne();
    EXPECT_EQ(Random::randomObject(kLevel, std::array<int, 3>{7, 8, 9}), 9);
    pw::ManagedArray<bool> flags(2);
    flags.Push(false);
    flags.Push(true);
    exactOne();
    EXPECT_TRUE(Random::randomObject(kLevel, flags));
    exactOne();
    const bool fromBits = Random::randomObject(kLevel, std::vector<bool>{false, false, true});
    EXPECT_TRUE(fromBits);
    const char* plain[] = {"x", "y"};
    exactOne();
    EXPECT_STREQ(Random::randomObject(kLevel, plain), "y");
}

TEST_F(RandomTest, RandomObjectTakesOneDrawPerCall) {
    const std::vector<int> items{10, 20, 30, 40, 50};
    Random::setSeed(kLevel, 42);
    Random::setSeed("mirror", 42);
    for (int i = 0; i < 100; ++i) {
        // The mirror session starts from the same state, so the picks agree for 100 rounds only
        // while randomObject uses one draw per call and indexes as randomInt(0, size - 1) does.
        const int expected = items[static_cast<std::size_t>(Random::randomInt(0, 4, "mirror"))];
        ASSERT_EQ(Random::randomObject(kLevel, items), expected);
    }
    for (int i = 0; i < 20; ++i) {
        const int v = Random::randomObject(items);  // "def"
        EXPECT_TRUE(v % 10 == 0 && v >= 10 && v <= 50);
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(RandomTest, RandomStringDrawsEachCharacterInOrder) {
    EXPECT_EQ(Random::randomString(0, "ab", kLevel), "");
    Random::setSeed(kLevel, 5);
    Random::setSeed("mirror", 5);
    const std::string text = Random::randomString(12, "xyz", kLevel);
    ASSERT_EQ(text.size(), 12u);
    // Reading the mirror in text order pins one draw per character, first character first.
    for (char c : text)
        EXPECT_EQ(c, "xyz"[Random::randomInt(0, 2, "mirror")]);
    const std::string plain = Random::randomString(40);
    ASSERT_EQ(plain.size(), 40u);
    for (char c : plain)
        EXPECT_NE(Random::kDefaultChars.find(c), std::string_view::npos);
}

// Worked out by hand from the step and the single-precision rules, not
// taken from a run of this code.
TEST_F(RandomTest, HandWorkedGoldens) {
    Random::setSeed(kLevel, 1);
    std::vector<std::int32_t> states;
    for (int i = 0; i < 3; ++i) {
        Random::random(kLevel);
        states.push_back(Random::getSeed(kLevel));
    }
    // Third step: 282475249 * 16807 = 4747561509943, which wraps to 1622647863 in 32 bits. That is
    // below 2^31 - 1, so the remainder leaves it unchanged.
    EXPECT_EQ(states, (std::vector<std::int32_t>{16807, 282475249, 1622647863}));

    struct Case {
        std::int32_t seed;
        std::vector<int> draws;  // randomInt(0, 4), ten times
    };
    // Seed 1 begins with units of about 0.00002, 0.263, 0.511, 0.883 and 0.470; times 5 and
    // floored they give 0, 1, 2, 4, 2.
    for (const Case& c :
         {Case{1, {0, 1, 2, 4, 2, 3, 2, 4, 2, 2}}, Case{12345, {0, 3, 4, 4, 4, 0, 0, 0, 4, 3}}}) {
        Random::setSeed(kLevel, c.seed);
        std::vector<int> drawn;
        for (int i = 0; i < 10; ++i)
            drawn.push_back(Random::randomInt(0, 4, kLevel));
        EXPECT_EQ(drawn, c.draws) << "seed " << c.seed;
    }
}

TEST_F(RandomTest, WeightIsOneSharedInstance) {
    // Compares addresses, so weight() must return a reference to the same object on both calls
    // rather than a copy.
    EXPECT_EQ(&Random::weight(), &Random::weight());
}

}  // namespace
