// The engine's own unseeded generator for cosmetic choices (customer
// requests, particles). It is separate from the game's seeded streams, so
// drawing here never shifts a replayed board.
//
// RandomState is the generator as a value (xorshift128, our own bit-exact
// maths so a seed gives the same draws on every machine); Random is the
// process-wide instance, seeded from std::random_device on first use.
// Main thread only.
#pragma once

#include <cstdint>

#include "engine/math.h"

namespace eng {

class RandomState {
public:
    explicit RandomState(std::uint32_t seed = 0) { reseed(seed); }
    void reseed(std::uint32_t seed);

    std::uint32_t nextUInt();
    // Both ends inclusive.
    float value();
    // If maxExclusive <= minInclusive: minInclusive.
    int range(int minInclusive, int maxExclusive);
    // Inclusive; reversed bounds work too.
    float range(float min, float max);
    Vec2 insideUnitCircle();
    Vec3 insideUnitSphere();
    Vec3 onUnitSphere();

private:
    std::uint32_t s_[4] = {};
};

class Random {
public:
    // Makes the following draws repeatable (tests, debugging).
    static void initState(std::uint32_t seed) { state().reseed(seed); }

    static float value() { return state().value(); }
    static int range(int minInclusive, int maxExclusive) {
        return state().range(minInclusive, maxExclusive);
    }
    static float range(float min, float max) { return state().range(min, max); }
    static Vec2 insideUnitCircle() { return state().insideUnitCircle(); }
    static Vec3 insideUnitSphere() { return state().insideUnitSphere(); }
    static Vec3 onUnitSphere() { return state().onUnitSphere(); }

    static RandomState& state();
};

}  // namespace eng
