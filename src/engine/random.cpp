#include "engine/random.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace eng {

void RandomState::reseed(std::uint32_t seed) {
    // Spread the seed so that nearby seeds start far apart; the state must
    // never be all zero.
    std::uint32_t x = seed;
    for (auto& word : s_) {
        x = x * 1812433253u + 1u;
        std::uint32_t z = x;
        z = (z ^ (z >> 16)) * 0x45d9f3bu;
        z = (z ^ (z >> 16)) * 0x45d9f3bu;
        word = z ^ (z >> 16);
    }
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

std::uint32_t RandomState::nextUInt() {
    std::uint32_t t = s_[0] ^ (s_[0] << 11);
    s_[0] = s_[1];
    s_[1] = s_[2];
    s_[2] = s_[3];
    s_[3] = s_[3] ^ (s_[3] >> 19) ^ t ^ (t >> 8);
    return s_[3];
}

float RandomState::value() {
    return static_cast<float>(nextUInt() * (1.0 / 4294967295.0));
}

int RandomState::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // 64-bit span: max - min can exceed int.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    auto offset = (static_cast<std::uint64_t>(nextUInt()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            static_cast<std::int64_t>(offset));
}

float RandomState::range(float min, float max) {
    float t = value();
    float v = min + (max - min) * t;
    // Rounding may step just past an end; the range is inclusive, not wider.
    return std::clamp(v, std::min(min, max), std::max(min, max));
}

Vec2 RandomState::insideUnitCircle() {
    for (;;) {
        Vec2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

Vec3 RandomState::insideUnitSphere() {
    for (;;) {
        Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

Vec3 RandomState::onUnitSphere() {
    for (;;) {
        Vec3 p = insideUnitSphere();
        float len = p.length();
        // Tiny vectors lose their direction to rounding.
        if (len > 1e-4f) return p / len;
    }
}

RandomState& Random::state() {
    static RandomState instance{std::random_device{}()};
    return instance;
}

}  // namespace eng
