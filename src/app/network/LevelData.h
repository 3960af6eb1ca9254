// The level of an online match as it travels between the two phones: the
// kingdom, the index in that kingdom's level list and the board's seed. Both
// phones build the same board from these three numbers.
#pragma once

#include <cstdint>

namespace app::Network {

struct LevelData {
    std::int32_t WorldID = 0;
    std::int32_t LevelID = 0;
    std::int32_t GenerationSeed = 0;

    LevelData() = default;
    LevelData(std::int32_t worldID, std::int32_t levelID, std::int32_t generationSeed)
        : WorldID(worldID), LevelID(levelID), GenerationSeed(generationSeed) {}
    bool operator==(const LevelData&) const = default;

    template <class V>
    void visitFields(V&& v) {
        v("worldID", WorldID);
        v("levelID", LevelID);
        v("generationSeed", GenerationSeed);
    }
};

}  // namespace app::Network
