// The game's only random service: every draw names a session.
//
// "def" is the clock-seeded platform generator for choices each phone makes
// for itself. Any other name gets its own SeededRandom on its first setSeed;
// "level-random-session" is the one both phones of a match must replay in
// the same order. All state is process-wide and lives for the whole run.
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/log.h"

namespace pw {

class RandomWeight;

class Random {
public:
    static constexpr std::string_view kDefaultSession = "def";
    static constexpr std::string_view kDefaultChars =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

    // "def" cannot be seeded; 0 is stored as 1; re-seeding replaces the state.
    static void setSeed(std::string_view session, std::int32_t seed);
    // The state that, given back to setSeed, continues the same sequence.
    static std::int32_t getSeed(std::string_view session);
    // Whether the named session has been seeded (asking logs nothing).
    static bool isSeeded(std::string_view session);

    static double randomDouble(std::string_view session);
    static float random(std::string_view session);
    static float randomFloat(float min, float max, std::string_view session);
    // Both bounds inclusive.
    static int randomInt(int min, int max, std::string_view session);
    static std::string randomString(int length, std::string_view characters = kDefaultChars,
                                    std::string_view session = kDefaultSession);

    // One draw per call; any indexable collection with a size: vectors,
    // std::array, plain arrays, ManagedArray.
    template <class Collection>
    static auto randomObject(std::string_view session, const Collection& collection);
    template <class Collection>
    static auto randomObject(const Collection& collection) {
        return randomObject(kDefaultSession, collection);
    }

    static RandomWeight& weight();

    // The reset between two matches of a tool that plays several in one
    // process: no seeded sessions, empty weight sessions, and the platform
    // generator (the "def" session's) reseeded from the given value.
    static void ResetSessions(std::uint64_t platformSeed);
    // ResetSessions from the clock or from the given value.
    static void resetForTests();
    static void resetForTests(std::uint64_t platformSeed);
};

template <class Collection>
auto Random::randomObject(std::string_view session, const Collection& collection) {
    // value_type where there is one, so vector<bool> gives bool, not a bit proxy.
    using Element = typename decltype([] {
        if constexpr (requires { typename Collection::value_type; })
            return std::type_identity<typename Collection::value_type>{};
        else
            return std::type_identity<std::remove_cvref_t<decltype(collection[0])>>{};
    }())::type;
    const auto count = static_cast<int>(std::size(collection));
    // randomInt clamps a draw of exactly 1.0 to count - 1.
    const int index = randomInt(0, count - 1, session);
    if (count == 0) {
        eng::Log::error("[PWRandom](randomObject) Empty collection, returning an empty value");
        return Element{};
    }
    return Element(collection[static_cast<std::size_t>(index)]);
}

}  // namespace pw
