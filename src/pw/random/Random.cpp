/*
 * Serves random draws from one process-wide state built on first use. Float, int and string draws
 * all come down to randomDouble, which takes one step of the named seeded generator, or of the
 * platform generator for "def" and for names never seeded. A seeded session therefore replays only
 * if its draws are made in the same number and order. The weight sessions live in the same state
 * and are emptied by the same reset.
 */
#include "pw/random/Random.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <random>

#include "pw/random/RandomWeight.h"
#include "pw/random/SeededRandom.h"

namespace pw {
namespace {

std::uint64_t clockSeed() {
    std::uint64_t seed =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // random_device may throw when built or when drawn from; seed is then left as the clock value.
    // Otherwise one draw is mixed into each 32-bit half.
    try {
        std::random_device device;
        seed ^= (static_cast<std::uint64_t>(device()) << 32) ^ device();
    } catch (...) {
        // The clock alone is seed enough for looks and bot choices.
    }
    return seed;
}

struct State {
    // std::less<> lets find and count take a string_view without building a std::string.
    std::map<std::string, SeededRandom, std::less<>> sessions;
    std::mt19937_64 platform{clockSeed()};
    RandomWeight weight;
};

State& state() {
    static State s;
    return s;
}

// Uniform in [0, 1): the top 53 bits, so 1.0 can never come out.
double platformDouble() {
    return static_cast<double>(state().platform() >> 11) * 0x1p-53;
}

}  // namespace

void Random::setSeed(std::string_view session, std::int32_t seed) {
    if (session == kDefaultSession) {
        eng::Log::info("[PWRandom](setSeed) Cannot set seed for default session.");
        return;
    }
    auto& sessions = state().sessions;
    auto it = sessions.find(session);
    // The 1 is only a placeholder, overwritten by the setSeed below.
    if (it == sessions.end()) it = sessions.emplace(std::string(session), SeededRandom(1)).first;
    it->second.setSeed(seed);
}

std::int32_t Random::getSeed(std::string_view session) {
    if (session == kDefaultSession) {
        eng::Log::error("[PWRandom](setSeed) Cannot gotten seed for default session.");
        return 0;
    }
    auto& sessions = state().sessions;
    auto it = sessions.find(session);
    if (it == sessions.end()) {
        eng::Log::error("[PWRandom](getSeed) Session \"" + std::string(session) +
                        "\" was never seeded, returning 0");
        return 0;
    }
    return it->second.seed();
}

bool Random::isSeeded(std::string_view session) {
    return session != kDefaultSession && state().sessions.count(session) != 0;
}

double Random::randomDouble(std::string_view session) {
    if (session != kDefaultSession) {
        auto& sessions = state().sessions;
        auto it = sessions.find(session);
        // A seeded draw carries only a float's precision and may be exactly 1.0, unlike
        // platformDouble.
        if (it != sessions.end()) return static_cast<double>(it->second.random());
        eng::Log::info("[PWRandom](randomDouble) No seed set for session \"" +
                       std::string(session) + "\"");
    }
    return platformDouble();
}

float Random::random(std::string_view session) {
    // Narrowing can round a platform draw just below 1 up to 1.0, so callers must allow for 1.0
    // from any session.
    return static_cast<float>(randomDouble(session));
}

float Random::randomFloat(float min, float max, std::string_view session) {
    // One single-precision rounding per operation, never fused: both phones
    // must land on the same bits (the build also passes -ffp-contract=off).
    const float r = random(session);
    const float range = max - min;
    const float scaled = range * r;
    return scaled + min;
}

int Random::randomInt(int min, int max, std::string_view session) {
    const float lo = static_cast<float>(min);
    // Widened to 64 bits before the + 1, which would overflow an int when max is the largest int.
    const float hi = static_cast<float>(static_cast<std::int64_t>(max) + 1);
    const float drawn = std::floor(randomFloat(lo, hi, session));
    // |drawn| < 2^34, so the conversion is exact.
    auto value = static_cast<std::int64_t>(drawn);
    // A draw of exactly 1.0 (or float rounding on huge ranges) would give
    // max + 1; clamp so the bound stays inclusive, the same on every device.
    if (min <= max) value = std::min<std::int64_t>(value, max);
    value = std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                     std::numeric_limits<int>::max());
    return static_cast<int>(value);
}

std::string Random::randomString(int length, std::string_view characters,
                                 std::string_view session) {
    std::string out;
    if (length <= 0) return out;
    if (characters.empty()) {
        eng::Log::error("[PWRandom](randomString) No characters to choose from");
        return out;
    }
    out.reserve(static_cast<std::size_t>(length));
    const int last = static_cast<int>(characters.size()) - 1;
    // One draw per character, so a seeded session advances by length steps; the early returns
    // above draw nothing.
    for (int i = 0; i < length; ++i)
        out.push_back(characters[static_cast<std::size_t>(randomInt(0, last, session))]);
    return out;
}

RandomWeight& Random::weight() {
    return state().weight;
}

void Random::resetForTests() {
    resetForTests(clockSeed());
}

void Random::resetForTests(std::uint64_t platformSeed) {
    ResetSessions(platformSeed);
}

void Random::ResetSessions(std::uint64_t platformSeed) {
    State& s = state();
    s.sessions.clear();
    s.platform.seed(platformSeed);
    // Drops the pooled trackers along with the sessions, so list pointers taken earlier die here.
    // The assignment also makes the last-found shortcut forget its pointers into the old map.
    s.weight = RandomWeight();
}

}  // namespace pw
