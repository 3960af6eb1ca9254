// Deterministic generator behind every named random session.
//
// Both phones of an online match replay the same board from the same seed,
// so the step is pinned bit for bit: Park-Miller's multiplier and modulus on
// a product that wraps at 32 bits (it deliberately does not widen to 64),
// giving a 30-bit integer per step.
#pragma once

#include <cstdint>

namespace pw {

class SeededRandom {
public:
    static constexpr std::int32_t kMultiplier = 16807;
    static constexpr std::int32_t kModulus = 2147483647;  // 2^31 - 1
    static constexpr std::int32_t kMaxInt = (1 << 30) - 1;
    static constexpr float kIntToUnit = 0x1p-30f;

    // Stored unchanged, even 0 (only the seed setter maps 0 to 1).
    explicit SeededRandom(std::int32_t initialState = 1) : seed_(initialState) {}

    std::int32_t seed() const { return seed_; }
    void setSeed(std::int32_t value) { seed_ = value == 0 ? 1 : value; }

    // One step each; [0, 2^30 - 1] and [0, 1] (exactly 1 for 2^30 - 32 and up).
    std::int32_t randomInt();
    float random();

    // The pure step: the integer result, and the state that follows `state`.
    static std::int32_t step(std::int32_t state, std::int32_t& nextState);

private:
    std::int32_t seed_;
};

}  // namespace pw
