/*
 * Checks the easing functions, each called as fn(t, b, c, d) with the elapsed time, start value,
 * total change and duration. One table runs the listed curves through shared end-point checks, and
 * a second compares single points with values worked out by hand. The remaining tests cover what
 * those tables can't show: exact exponential ends, the size of the Back overshoot and the period
 * of the two-sided Elastic curve.
 */
#include "pw/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using pw::Tween::Ease;
using Fn = float (*)(float, float, float, float);

struct Named {
    const char* name;
    Fn fn;
    // Set for the OutIn curves, which are the ones also checked at half time.
    bool outIn;
};

// A curve gets the end-point checks only through a row here, so a new easing function needs one;
// the name is used just to label failures.
const Named kAll[] = {
    {"Linear", &Ease::Linear, false},
    {"In", &Ease::In, false},
    {"Out", &Ease::Out, false},
    {"InOut", &Ease::InOut, false},
    {"CubicIn", &Ease::CubicIn, false},
    {"CubicOut", &Ease::CubicOut, false},
    {"CubicInOut", &Ease::CubicInOut, false},
    {"CubicOutIn", &Ease::CubicOutIn, true},
    {"QuartIn", &Ease::QuartIn, false},
    {"QuartOut", &Ease::QuartOut, false},
    {"QuartInOut", &Ease::QuartInOut, false},
    {"QuartOutIn", &Ease::QuartOutIn, true},
    {"QuintIn", &Ease::QuintIn, false},
    {"QuintOut", &Ease::QuintOut, false},
    {"QuintInOut", &Ease::QuintInOut, false},
    {"QuintOutIn", &Ease::QuintOutIn, true},
    {"SineIn", &Ease::SineIn, false},
    {"SineOut", &Ease::SineOut, false},
    {"SineInOut", &Ease::SineInOut, false},
    {"SineOutIn", &Ease::SineOutIn, true},
    {"ExpoIn", &Ease::ExpoIn, false},
    {"ExpoOut", &Ease::ExpoOut, false},
    {"ExpoInOut", &Ease::ExpoInOut, false},
    {"ExpoOutIn", &Ease::ExpoOutIn, true},
    {"CircIn", &Ease::CircIn, false},
    {"CircOut", &Ease::CircOut, false},
    {"CircInOut", &Ease::CircInOut, false},
    {"CircOutIn", &Ease::CircOutIn, true},
    {"ElasticIn", &Ease::ElasticIn, false},
    {"ElasticOut", &Ease::ElasticOut, false},
    {"ElasticInOut", &Ease::ElasticInOut, false},
    {"ElasticOutIn", &Ease::ElasticOutIn, true},
    {"BackIn", &Ease::BackIn, false},
    {"BackOut", &Ease::BackOut, false},
    {"BackInOut", &Ease::BackInOut, false},
    {"BackOutIn", &Ease::BackOutIn, true},
    {"BounceIn", &Ease::BounceIn, false},
    {"BounceOut", &Ease::BounceOut, false},
    {"BounceInOut", &Ease::BounceInOut, false},
    {"BounceOutIn", &Ease::BounceOutIn, true},
};

TEST(Ease, EveryCurveStartsAtBAndEndsAtBPlusC) {
    // A negative change and a duration other than 1 expose a curve that mishandles c or d. Values
    // run from 2 down to -1, so the half-way point is 0.5 at t = 0.25.
    const float b = 2.0f, c = -3.0f, d = 0.5f;
    for (const Named& e : kAll) {
        EXPECT_NEAR(e.fn(0, b, c, d), b, 1e-5f) << e.name;
        EXPECT_NEAR(e.fn(d, b, c, d), b + c, 1e-5f) << e.name;
        // Every two-sided curve passes half way at half time.
        if (e.outIn) {
            EXPECT_NEAR(e.fn(d / 2, b, c, d), b + c / 2, 1e-5f) << e.name;
        }
    }
}

TEST(Ease, ExponentialEndsAreExact) {
    // The power of two behind these curves never reaches zero: at t = 0 it gives 2^-10, which
    // would leave the result about c/1024 away from b. Exact equality therefore holds only if the
    // ends are handled apart from the formula.
    EXPECT_EQ(Ease::ExpoIn(0, 0.3f, 0.7f, 1), 0.3f);
    EXPECT_EQ(Ease::ExpoOut(1, 0.3f, 0.7f, 1), 0.3f + 0.7f);
    EXPECT_EQ(Ease::ExpoInOut(0, 0.3f, 0.7f, 1), 0.3f);
    EXPECT_EQ(Ease::ExpoInOut(1, 0.3f, 0.7f, 1), 0.3f + 0.7f);
}

// From 0 to 1 over 1 s; values worked out from the equations by hand.
TEST(Ease, CharacteristicValues) {
    struct Case {
        const char* name;
        Fn fn;
        float t;
        float expected;
    };
    // The two-sided rows follow from the one-sided ones at doubled time and half height.
    // CubicOutIn at 0.25 is CubicOut(0.5) / 2 = 0.4375, and BounceInOut at 0.25 is BounceIn(0.5) /
    // 2 = 0.1171875. BounceIn mirrors BounceOut, so at 0.5 it gives 1 - 0.765625 = 0.234375.
    const Case cases[] = {
        {"Linear", &Ease::Linear, 0.25f, 0.25f},
        {"In", &Ease::In, 0.5f, 0.25f},
        {"Out", &Ease::Out, 0.5f, 0.75f},
        {"InOut", &Ease::InOut, 0.25f, 0.125f},
        {"InOut", &Ease::InOut, 0.75f, 0.875f},
        {"CubicIn", &Ease::CubicIn, 0.5f, 0.125f},
        {"CubicOut", &Ease::CubicOut, 0.5f, 0.875f},
        {"CubicInOut", &Ease::CubicInOut, 0.25f, 0.0625f},
        {"CubicOutIn", &Ease::CubicOutIn, 0.25f, 0.4375f},
        {"CubicOutIn", &Ease::CubicOutIn, 0.75f, 0.5625f},
        {"QuartIn", &Ease::QuartIn, 0.5f, 0.0625f},
        {"QuartOut", &Ease::QuartOut, 0.5f, 0.9375f},
        {"QuintIn", &Ease::QuintIn, 0.5f, 0.03125f},
        {"QuintOut", &Ease::QuintOut, 0.5f, 0.96875f},
        {"SineIn", &Ease::SineIn, 0.5f, 0.2928932f},
        {"SineOut", &Ease::SineOut, 0.5f, 0.7071068f},
        {"SineInOut", &Ease::SineInOut, 0.25f, 0.1464466f},
        {"ExpoIn", &Ease::ExpoIn, 0.5f, 0.03125f},
        {"ExpoOut", &Ease::ExpoOut, 0.5f, 0.96875f},
        {"ExpoInOut", &Ease::ExpoInOut, 0.25f, 0.015625f},
        {"CircIn", &Ease::CircIn, 0.5f, 0.1339746f},
        {"CircOut", &Ease::CircOut, 0.5f, 0.8660254f},
        // Period 0.3 s, phase shift 0.075 s: sin lands on 1/2 at half time.
        {"ElasticIn", &Ease::ElasticIn, 0.5f, -0.015625f},
        {"ElasticOut", &Ease::ElasticOut, 0.5f, 1.015625f},
        {"BackIn", &Ease::BackIn, 0.5f, -0.0876975f},
        {"BackOut", &Ease::BackOut, 0.5f, 1.0876975f},
        {"BounceOut", &Ease::BounceOut, 0.25f, 0.47265625f},
        {"BounceOut", &Ease::BounceOut, 0.5f, 0.765625f},
        {"BounceIn", &Ease::BounceIn, 0.5f, 0.234375f},
        {"BounceInOut", &Ease::BounceInOut, 0.25f, 0.1171875f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.fn(c.t, 0, 1, 1), c.expected, 2e-6f) << c.name << " at " << c.t;
}

TEST(Ease, BackDipsBelowTheStartAndOvershootsTheEnd) {
    // Both start at the far end of the range, so the first samples replace them.
    float lowest = 1, highest = 0;
    // Samples every millisecond, because the extreme lies inside the curve; BackIn is lowest near
    // t = 0.42.
    for (int i = 0; i <= 1000; ++i) {
        const float t = static_cast<float>(i) / 1000.0f;
        lowest = std::fmin(lowest, Ease::BackIn(t, 0, 1, 1));
        highest = std::fmax(highest, Ease::BackOut(t, 0, 1, 1));
    }
    EXPECT_NEAR(lowest, -0.1f, 1e-3f);
    EXPECT_NEAR(highest, 1.1f, 1e-3f);
}

TEST(Ease, TwoSidedElasticUsesTheLongerPeriod) {
    // p = 0.45 s, s = 0.1125 s; at t = 0.25 s of 1 s the half-time clock reads -0.5.
    const float expected = -0.5f * (0.03125f * std::sin((-0.5f - 0.1125f) * 6.2831855f / 0.45f));
    // The amplitude 0.03125 is 2^(10 * -0.5). The expected value is about 0.012; a 0.3 s period
    // would give about -0.008, so the check clearly tells the two periods apart.
    EXPECT_NEAR(Ease::ElasticInOut(0.25f, 0, 1, 1), expected, 1e-6f);
}

}  // namespace
