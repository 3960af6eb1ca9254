// The level of a match as a record: the kingdom, the index in that
// kingdom's level list and the board's seed. Both phones of an online match
// build the same board from these three numbers, and the offline starters
// (the hub, the headless runner, the replay tool) hand the same record in.
#pragma once

#include <cstdint>

namespace app {

struct LevelRecord {
    std::int32_t WorldID = 0;
    std::int32_t LevelID = 0;
    std::int32_t GenerationSeed = 0;

    LevelRecord() = default;
    LevelRecord(std::int32_t worldID, std::int32_t levelID, std::int32_t generationSeed)
        : WorldID(worldID), LevelID(levelID), GenerationSeed(generationSeed) {}
    bool operator==(const LevelRecord&) const = default;

    template <class V>
    void visitFields(V&& v) {
        v("worldID", WorldID);
        v("levelID", LevelID);
        v("generationSeed", GenerationSeed);
    }
};

}  // namespace app
