#include "pw/random/SeededRandom.h"

namespace pw {

std::int32_t SeededRandom::step(std::int32_t state, std::int32_t& nextState) {
    // Unsigned so that the wrap is defined; C++20 makes the cast back modular.
    const auto p = static_cast<std::int32_t>(static_cast<std::uint32_t>(state) *
                                             static_cast<std::uint32_t>(kMultiplier));
    const std::int32_t q = p / kModulus;  // -1, 0 or 1, truncated toward zero
    const std::int32_t r = p - q * kModulus;
    nextState = r == 0 ? 1 : r;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(r) & 0x3FFFFFFFu);
}

std::int32_t SeededRandom::randomInt() {
    return step(seed_, seed_);
}

float SeededRandom::random() {
    // Power-of-two scale: exact, so only the int-to-float rounding matters.
    const float value = static_cast<float>(randomInt());
    return value * kIntToUnit;
}

}  // namespace pw
