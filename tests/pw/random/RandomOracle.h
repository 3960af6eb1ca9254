// An independent model of the seeded step for the random tests: 64-bit
// arithmetic and explicit masking, sharing no code with pw::SeededRandom.
#pragma once

#include <cstdint>

namespace pw_test {

struct OracleStep {
    std::int64_t next;   // the state after the step
    std::int64_t value;  // the 30-bit result
};

inline OracleStep oracleStep(std::int64_t state) {
    std::int64_t product = (state * 16807) & 0xFFFFFFFFLL;  // keep the low 32 bits
    if (product >= (1LL << 31)) product -= 1LL << 32;       // read them as signed
    const std::int64_t q = product / 2147483647;            // truncates toward zero
    const std::int64_t r = product - q * 2147483647;
    return {r == 0 ? 1 : r, (r & 0xFFFFFFFFLL) & 0x3FFFFFFFLL};
}

inline float oracleUnit(std::int64_t value) {
    return static_cast<float>(static_cast<double>(static_cast<float>(value)) / 1073741824.0);
}

// The state whose step lands on state `r` (0 < r < 2^31 - 1), by inverting
// the multiplier modulo 2^32; lets a test ask for an exact draw.
inline std::int32_t stateBefore(std::int32_t r) {
    std::uint32_t inverse = 16807u;
    for (int i = 0; i < 5; ++i)
        inverse *= 2u - 16807u * inverse;  // Newton, 5 doublings > 32 bits
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(r) * inverse);
}

}  // namespace pw_test
