// Robert Penner's easing equations in single precision, all of the form
// (t elapsed, b start, c change, d duration): b at t = 0, b + c at t = d.
// The out-in forms run Out over the first half (half the change), then In.
#pragma once

namespace pw::Tween {

struct Ease {
    static float Linear(float t, float b, float c, float d);

    static float In(float t, float b, float c, float d);  // quadratic
    static float Out(float t, float b, float c, float d);
    static float InOut(float t, float b, float c, float d);

    static float CubicIn(float t, float b, float c, float d);
    static float CubicOut(float t, float b, float c, float d);
    static float CubicInOut(float t, float b, float c, float d);
    static float CubicOutIn(float t, float b, float c, float d);

    static float QuartIn(float t, float b, float c, float d);
    static float QuartOut(float t, float b, float c, float d);
    static float QuartInOut(float t, float b, float c, float d);
    static float QuartOutIn(float t, float b, float c, float d);

    static float QuintIn(float t, float b, float c, float d);
    static float QuintOut(float t, float b, float c, float d);
    static float QuintInOut(float t, float b, float c, float d);
    static float QuintOutIn(float t, float b, float c, float d);

    static float SineIn(float t, float b, float c, float d);
    static float SineOut(float t, float b, float c, float d);
    static float SineInOut(float t, float b, float c, float d);
    static float SineOutIn(float t, float b, float c, float d);

    // Base 2, exponent +-10; exact ends.
    static float ExpoIn(float t, float b, float c, float d);
    static float ExpoOut(float t, float b, float c, float d);
    static float ExpoInOut(float t, float b, float c, float d);
    static float ExpoOutIn(float t, float b, float c, float d);

    static float CircIn(float t, float b, float c, float d);
    static float CircOut(float t, float b, float c, float d);
    static float CircInOut(float t, float b, float c, float d);
    static float CircOutIn(float t, float b, float c, float d);

    // Amplitude c; period 0.3 d (0.45 d for the two-sided forms).
    static float ElasticIn(float t, float b, float c, float d);
    static float ElasticOut(float t, float b, float c, float d);
    static float ElasticInOut(float t, float b, float c, float d);
    static float ElasticOutIn(float t, float b, float c, float d);

    // Overshoot 1.70158 (times 1.525 for the two-sided forms).
    static float BackIn(float t, float b, float c, float d);
    static float BackOut(float t, float b, float c, float d);
    static float BackInOut(float t, float b, float c, float d);
    static float BackOutIn(float t, float b, float c, float d);

    static float BounceIn(float t, float b, float c, float d);
    static float BounceOut(float t, float b, float c, float d);
    static float BounceInOut(float t, float b, float c, float d);
    static float BounceOutIn(float t, float b, float c, float d);
};

}  // namespace pw::Tween
