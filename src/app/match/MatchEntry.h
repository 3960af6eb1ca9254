// What a match is started with: its two players (the other one none in
// single player), the level record with the board's seed, and the snapshot
// a rejoin rebuilds from. The game's flow fills it from the matchmaking and
// the rejoin; the headless runner, the replay tool and the benchmarks fill
// it themselves, so nothing of theirs passes through the screens' statics.
#pragma once

#include <memory>
#include <optional>

#include "app/data/LevelRecord.h"
#include "app/match/Player.h"

namespace eng {
class World;
}

namespace app {

struct FullStateData;

struct MatchEntry {
    PlayerPtr local;
    PlayerPtr other;
    bool singlePlayer = false;
    // The level as agreed (online) or chosen (offline); none when the level
    // chooser's current level stands as it is.
    std::optional<LevelRecord> level;
    // A rejoin's snapshot of the running match; none for a new match.
    std::shared_ptr<const FullStateData> fullState;
};

// A starter that is not the game's flow hands its entry to the gameplay
// scene built on the world while this lives; the scene's builder takes a
// copy, once.
class MatchEntryHandOver {
public:
    MatchEntryHandOver(eng::World& world, MatchEntry entry);
    ~MatchEntryHandOver();
    MatchEntryHandOver(const MatchEntryHandOver&) = delete;
    MatchEntryHandOver& operator=(const MatchEntryHandOver&) = delete;

    // For the builder: the entry handed to the world, if any, taken.
    static std::optional<MatchEntry> Take(eng::World& world);

private:
    eng::World& world_;
    MatchEntry entry_;
};

}  // namespace app
