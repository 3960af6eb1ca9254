/*
 * Pins the generator's sequence with hand-worked states, an oracle and edge values. A draw
 * multiplies the state by 16807 with 32-bit wrapping, takes the remainder by 2^31 - 1 and stores
 * it, with 0 replaced by 1. The integer result is the low 30 bits of that remainder, and random()
 * divides it by 2^30 in single precision.
 */
#include "pw/random/SeededRandom.h"

#include <gtest/gtest.h>

#include <vector>

#include "pw/random/RandomOracle.h"

namespace {

using pw::SeededRandom;
using pw_test::oracleStep;
using pw_test::oracleUnit;

struct Vector {
    const char* name;
    std::int32_t seed;
    // For seed 42 the second state is -1020941430; its low 30 bits are that plus 2^30, or
    // 52800394.
    std::vector<std::pair<std::int32_t, std::int32_t>> steps;  // (new state, integer result)
};

// Worked out by hand from the step's rule; the wrapped product is what makes
// the third state of seed 1 differ from the textbook 1622650073.
const Vector kVectors[] = {
    {"one",
     1,
     {{16807, 16807},
      {282475249, 282475249},
      {1622647863, 548906039},
      {-1199696159, 947787489},
      {1578110407, 504368583}}},
    {"zero_as_one", 0, {{16807, 16807}, {282475249, 282475249}, {1622647863, 548906039}}},
    {"forty_two",
     42,
     {{705894, 705894},
      {-1020941430, 52800394},
      {-568266490, 505475334},
      {1152368874, 78627050},
      {1856127654, 782385830}}},
    {"int_max",
     2147483647,
     {{2147466841, 1073725017},
      {1865008399, 791266575},
      {524835785, 524835785},
      {-947787489, 125954335}}},
    {"int_min",
     -2147483647 - 1,
     {{-1, 1073741823}, {-16807, 1073725017}, {-282475249, 791266575}, {-1622647863, 524835785}}},
    // Wrapped products of exactly +/-(2^31 - 1): result 0, state back to 1.
    {"product_plus_modulus", 868985321, {{1, 0}, {16807, 16807}}},
    {"product_minus_modulus", -868985321, {{1, 0}, {16807, 16807}}},
};

class SeededRandomVectors : public ::testing::TestWithParam<Vector> {};

TEST_P(SeededRandomVectors, StepsMatchPinnedValues) {
    const Vector& v = GetParam();
    SeededRandom gen;
    gen.setSeed(v.seed);
    for (const auto& [state, value] : v.steps) {
        EXPECT_EQ(gen.randomInt(), value);
        EXPECT_EQ(gen.seed(), state);
    }
}

TEST_P(SeededRandomVectors, AgreesWithOracleForLongRuns) {
    SeededRandom gen;
    gen.setSeed(GetParam().seed);
    // Taken from the generator, since setSeed(0) stores 1 and the oracle must start from the
    // stored value.
    std::int64_t state = gen.seed();
    for (int i = 0; i < 20000; ++i) {
        const auto expected = oracleStep(state);
        ASSERT_EQ(gen.random(), oracleUnit(expected.value)) << "step " << i;
        ASSERT_EQ(gen.seed(), expected.next) << "step " << i;
        state = expected.next;
    }
}

// Google Test allows only letters, digits and underscores in these names.
INSTANTIATE_TEST_SUITE_P(Seeds, SeededRandomVectors, ::testing::ValuesIn(kVectors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SeededRandom, ConstructorKeepsZeroButSetterMapsItToOne) {
    SeededRandom raw(0);
    EXPECT_EQ(raw.seed(), 0);
    EXPECT_EQ(raw.randomInt(), 0);  // product 0
    EXPECT_EQ(raw.seed(), 1);
    SeededRandom set;
    set.setSeed(0);
    EXPECT_EQ(set.seed(), 1);
}

TEST(SeededRandom, RandomScalesTheIntegerAndRoundsTheTopToOne) {
    struct Case {
        std::int32_t integer;
        float unit;
    };
    // Just below 2^30 floats lie 64 apart, which is why 33 and 32 below the top round to different
    // sides.
    const Case cases[] = {
        {0, 0.0f},
        {16807, 16807.0f * 0x1p-30f},
        {1 << 29, 0.5f},
        {(1 << 30) - 33, 1.0f - 0x1p-24f},  // rounds down to 2^30 - 64
        {(1 << 30) - 32, 1.0f},             // the tie goes to the even 2^30
        {(1 << 30) - 1, 1.0f},
    };
    for (const Case& c : cases) {
        // An integer of 0 comes from a remainder of 0, so its start state is given directly.
        SeededRandom gen(c.integer == 0 ? 868985321 : pw_test::stateBefore(c.integer));
        EXPECT_EQ(gen.random(), c.unit) << c.integer;
    }
}

TEST(SeededRandom, MinimumStateGivesTopIntegerAndExactlyOne) {
    SeededRandom gen;
    // 16807 is odd, so -2^31 times it wraps to -2^31 again; the remainder is -1, whose low 30 bits
    // are 2^30 - 1.
    gen.setSeed(-2147483647 - 1);
    EXPECT_EQ(gen.random(), 1.0f);
    EXPECT_EQ(gen.seed(), -1);
}

}  // namespace
