/*
 * Maps elapsed time t to a value that starts at b and has changed by c when t reaches the duration
 * d. In variants put their gentle or wobbling part at the start, Out variants at the end, InOut at
 * both ends and OutIn around the middle. The functions keep no state and do not clamp, so the
 * caller must keep t between 0 and d, and d above zero.
 */
#include "pw/tween/Ease.h"

#include <cmath>

namespace pw::Tween {

namespace {

constexpr float kPi = 3.14159274f;
constexpr float kEaseTwoPi = 6.2831855f;
constexpr float kHalfPi = kPi / 2.0f;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = 2.5949095f;  // 1.70158 * 1.525

using Fn = float (*)(float, float, float, float);

// Out over the first half for half the change, then In over the second half.
float outIn(Fn out, Fn in, float t, float b, float c, float d) {
    // Time is doubled, so both halves still take the full d. From 0 by 10 over 1 with the cubic
    // pair, t = 0.25 gives CubicOut(0.5, 0, 5, 1) = 4.375, and t = 0.75 gives CubicIn(0.5, 5, 5,
    // 1) = 5.625.
    if (t < d / 2.0f) return out(t * 2.0f, b, c / 2.0f, d);
    return in(t * 2.0f - d, b + c / 2.0f, c / 2.0f, d);
}

float pow2(float e) {
    return std::pow(2.0f, e);
}

}  // namespace

float Ease::Linear(float t, float b, float c, float d) {
    return c * t / d + b;
}

float Ease::In(float t, float b, float c, float d) {
    t /= d;
    return c * t * t + b;
}

float Ease::Out(float t, float b, float c, float d) {
    t /= d;
    // A parabola whose top lies at the end: from 10 by 20, the halfway value is 25, where In gives
    // 15.
    return -c * t * (t - 2.0f) + b;
}

float Ease::InOut(float t, float b, float c, float d) {
    // Time now runs from 0 to 2, with 1 as the midpoint, and each branch covers half the change;
    // both give b + c / 2 where they meet.
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * t * t + b;
    t -= 1.0f;
    return -c / 2.0f * (t * (t - 2.0f) - 1.0f) + b;
}

float Ease::CubicIn(float t, float b, float c, float d) {
    t /= d;
    return c * t * t * t + b;
}

float Ease::CubicOut(float t, float b, float c, float d) {
    // Shifted to run from -1 to 0, so the curve flattens at the end. Halfway, the cube is -0.125
    // and 0.875 of the change is done.
    t = t / d - 1.0f;
    return c * (t * t * t + 1.0f) + b;
}

float Ease::CubicInOut(float t, float b, float c, float d) {
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * t * t * t + b;
    // The second half also runs from -1 to 0; the + 2 below makes it start at c / 2 and end at c.
    t -= 2.0f;
    return c / 2.0f * (t * t * t + 2.0f) + b;
}

float Ease::CubicOutIn(float t, float b, float c, float d) {
    return outIn(&CubicOut, &CubicIn, t, b, c, d);
}

float Ease::QuartIn(float t, float b, float c, float d) {
    t /= d;
    return c * t * t * t * t + b;
}

float Ease::QuartOut(float t, float b, float c, float d) {
    t = t / d - 1.0f;
    // An even power stays positive for negative t, so the signs differ from the cubic form: the
    // fourth power falls from 1 to 0 and the negated bracket rises from 0 to 1.
    return -c * (t * t * t * t - 1.0f) + b;
}

float Ease::QuartInOut(float t, float b, float c, float d) {
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * t * t * t * t + b;
    t -= 2.0f;
    return -c / 2.0f * (t * t * t * t - 2.0f) + b;
}

float Ease::QuartOutIn(float t, float b, float c, float d) {
    return outIn(&QuartOut, &QuartIn, t, b, c, d);
}

float Ease::QuintIn(float t, float b, float c, float d) {
    t /= d;
    return c * t * t * t * t * t + b;
}

float Ease::QuintOut(float t, float b, float c, float d) {
    t = t / d - 1.0f;
    return c * (t * t * t * t * t + 1.0f) + b;
}

float Ease::QuintInOut(float t, float b, float c, float d) {
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * t * t * t * t * t + b;
    t -= 2.0f;
    return c / 2.0f * (t * t * t * t * t + 2.0f) + b;
}

float Ease::QuintOutIn(float t, float b, float c, float d) {
    return outIn(&QuintOut, &QuintIn, t, b, c, d);
}

float Ease::SineIn(float t, float b, float c, float d) {
    // The cosine falls from 1 to 0 over a quarter turn, so adding c makes the change start at
    // zero; halfway it is about 0.293 of c.
    return -c * std::cos(t / d * kHalfPi) + c + b;
}

float Ease::SineOut(float t, float b, float c, float d) {
    return c * std::sin(t / d * kHalfPi) + b;
}

float Ease::SineInOut(float t, float b, float c, float d) {
    return -c / 2.0f * (std::cos(kPi * t / d) - 1.0f) + b;
}

float Ease::SineOutIn(float t, float b, float c, float d) {
    return outIn(&SineOut, &SineIn, t, b, c, d);
}

float Ease::ExpoIn(float t, float b, float c, float d) {
    // The power does not reach zero by itself: at t = 0 it would leave 2^-10, about 0.001 of c, so
    // the start is returned exactly.
    return t == 0.0f ? b : c * pow2(10.0f * (t / d - 1.0f)) + b;
}

float Ease::ExpoOut(float t, float b, float c, float d) {
    // The same remainder would fall at the end here, stopping at about 0.999 of c.
    return t == d ? b + c : c * (-pow2(-10.0f * t / d) + 1.0f) + b;
}

float Ease::ExpoInOut(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    if (t == d) return b + c;
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * pow2(10.0f * (t - 1.0f)) + b;
    t -= 1.0f;
    return c / 2.0f * (-pow2(-10.0f * t) + 2.0f) + b;
}

float Ease::ExpoOutIn(float t, float b, float c, float d) {
    return outIn(&ExpoOut, &ExpoIn, t, b, c, d);
}

float Ease::CircIn(float t, float b, float c, float d) {
    t /= d;
    // A quarter circle; with t beyond d the root's argument turns negative and the result is NaN.
    return -c * (std::sqrt(1.0f - t * t) - 1.0f) + b;
}

float Ease::CircOut(float t, float b, float c, float d) {
    t = t / d - 1.0f;
    return c * std::sqrt(1.0f - t * t) + b;
}

float Ease::CircInOut(float t, float b, float c, float d) {
    t /= d / 2.0f;
    if (t < 1.0f) return -c / 2.0f * (std::sqrt(1.0f - t * t) - 1.0f) + b;
    t -= 2.0f;
    return c / 2.0f * (std::sqrt(1.0f - t * t) + 1.0f) + b;
}

float Ease::CircOutIn(float t, float b, float c, float d) {
    return outIn(&CircOut, &CircIn, t, b, c, d);
}

float Ease::ElasticIn(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    t /= d;
    if (t == 1.0f) return b + c;
    const float p = d * 0.3f;
    // A quarter period of shift puts the sine at -1 when the shifted time is 0, which lands
    // ElasticIn on b + c and starts ElasticOut at b.
    const float s = p / 4.0f;
    t -= 1.0f;
    return -(c * pow2(10.0f * t) * std::sin((t * d - s) * kEaseTwoPi / p)) + b;
}

float Ease::ElasticOut(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    t /= d;
    if (t == 1.0f) return b + c;
    const float p = d * 0.3f;
    const float s = p / 4.0f;
    // The wave shrinks around the final value; its first peak, at 0.15 of the duration, reaches
    // about 1.35 of c.
    return c * pow2(-10.0f * t) * std::sin((t * d - s) * kEaseTwoPi / p) + c + b;
}

float Ease::ElasticInOut(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    t /= d / 2.0f;
    if (t == 2.0f) return b + c;
    // Time runs from 0 to 2 here, so this period covers 0.225 of the real duration.
    const float p = d * 0.45f;
    const float s = p / 4.0f;
    t -= 1.0f;
    // The middle itself takes the second branch, where the sine is -1 and the result is b + c / 2.
    if (t < 0.0f) return -0.5f * (c * pow2(10.0f * t) * std::sin((t * d - s) * kEaseTwoPi / p)) + b;
    return c * pow2(-10.0f * t) * std::sin((t * d - s) * kEaseTwoPi / p) * 0.5f + c + b;
}

float Ease::ElasticOutIn(float t, float b, float c, float d) {
    // The halves use the two-sided period, 0.45 of the whole duration.
    const float p = d * 0.45f;
    const float s = p / 4.0f;
    const float h = c / 2.0f;
    if (t < d / 2.0f) {
        const float u = t * 2.0f / d;
        if (u == 0.0f) return b;
        return h * pow2(-10.0f * u) * std::sin((u * d - s) * kEaseTwoPi / p) + h + b;
    }
    float u = (t * 2.0f - d) / d;
    if (u == 0.0f) return b + h;
    if (u == 1.0f) return b + c;
    u -= 1.0f;
    return -(h * pow2(10.0f * u) * std::sin((u * d - s) * kEaseTwoPi / p)) + b + h;
}

float Ease::BackIn(float t, float b, float c, float d) {
    t /= d;
    // The negative term wins early on: the value backs away by about a tenth of c near 0.42 of the
    // duration before heading for the target.
    return c * t * t * ((kBack + 1.0f) * t - kBack) + b;
}

float Ease::BackOut(float t, float b, float c, float d) {
    t = t / d - 1.0f;
    return c * (t * t * ((kBack + 1.0f) * t + kBack) + 1.0f) + b;
}

float Ease::BackInOut(float t, float b, float c, float d) {
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * (t * t * ((kBackInOut + 1.0f) * t - kBackInOut)) + b;
    t -= 2.0f;
    return c / 2.0f * (t * t * ((kBackInOut + 1.0f) * t + kBackInOut) + 2.0f) + b;
}

float Ease::BackOutIn(float t, float b, float c, float d) {
    // Two-sided overshoot on both halves.
    const float h = c / 2.0f;
    if (t < d / 2.0f) {
        // Written out because outIn with BackOut and BackIn would use the smaller kBack. This u
        // runs from -1 to 0, the one below from 0 to 1, and both give b + h at the middle.
        const float u = t * 2.0f / d - 1.0f;
        return h * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 1.0f) + b;
    }
    const float u = (t * 2.0f - d) / d;
    return h * u * u * ((kBackInOut + 1.0f) * u - kBackInOut) + b + h;
}

float Ease::BounceOut(float t, float b, float c, float d) {
    t /= d;
    // Four parabolas share the factor 7.5625, which is 2.75 squared, so the first reaches the full
    // change at t = 1 / 2.75. The later ones dip to 0.75, 0.9375 and 0.984375 of c, and each
    // returns to the full change where it ends.
    if (t < 1.0f / 2.75f) return c * (7.5625f * t * t) + b;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return c * (7.5625f * t * t + 0.75f) + b;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return c * (7.5625f * t * t + 0.9375f) + b;
    }
    t -= 2.625f / 2.75f;
    return c * (7.5625f * t * t + 0.984375f) + b;
}

float Ease::BounceIn(float t, float b, float c, float d) {
    // BounceOut run backwards and subtracted from c: at t = 0 it returns the full c, leaving b.
    return c - BounceOut(d - t, 0.0f, c, d) + b;
}

float Ease::BounceInOut(float t, float b, float c, float d) {
    // The start is passed as 0 and b added afterwards, since halving the result would halve b as
    // well.
    if (t < d / 2.0f) return BounceIn(t * 2.0f, 0.0f, c, d) * 0.5f + b;
    return BounceOut(t * 2.0f - d, 0.0f, c, d) * 0.5f + c * 0.5f + b;
}

float Ease::BounceOutIn(float t, float b, float c, float d) {
    return outIn(&BounceOut, &BounceIn, t, b, c, d);
}

}  // namespace pw::Tween
