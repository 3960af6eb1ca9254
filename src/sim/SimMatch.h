// Computer-versus-computer matches played headless through the game's own
// gameplay scene: the scene the game loads for a match against the
// computer (board model and view, turn keeper, recipes, battle stage, move
// timers, likes meter), both players computer-controlled with their random
// profiles and recipes, stepped at a fixed frame time so that every wait of
// the turn cycle, the computer's turn and the board's playback takes its
// full length in game time. Any frame time plays the same match (but for a
// computer below skill 0.5 hesitating into its move timer: its waits take
// whole frames). The turn intermission, a screen in the game,
// closes after its display time. A match ends when the turn keeper ends it
// (a player reached the level's win threshold), or at the turn limit (most
// likes win).
//
// Every draw is seeded from the match seed, so the same seed plays the same
// match in any process. A recorded move list replaces the computer's
// choices: each of its moves is made when the computer would make one.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sim/MoveList.h"
#include "sim/SimContent.h"
#include "sim/SimLevel.h"

namespace sim {

struct SimOptions {
    std::int32_t seed = 1;
    int kingdom = -1;     // -1: drawn from the seed among kingdoms with levels
    int levelIndex = -1;  // -1: drawn from the seed
    double dt = 1.0 / 60;
    int maxTurns = 60;
    // Player A's and player B's skill.
    std::array<float, 2> skill{1.0f, 0.6f};
    // How long the turn intermission stays up.
    float intermissionSeconds = 1.5f;
    // Frames a match may take before it is abandoned.
    std::int64_t frameLimit = 400000;
};

struct SimResult {
    bool ok = true;
    std::string error;  // why the match stopped early
    int kingdom = 0;
    int levelIndex = 0;
    int width = 0;
    int height = 0;
    int winner = -1;  // 0 or 1; -1 on equal likes
    int moves = 0;    // swaps and recipes
    int recipes = 0;  // recipes fired
    int turns = 0;
    std::array<float, 2> likes{0, 0};
    std::uint64_t hash = 0;
    std::int64_t frames = 0;
    std::vector<SimMove> played;
};

// One world for many matches: the database with the shipped records, the
// level chooser and the scenes, made once; each match loads the gameplay
// scene anew.
class SimSession {
public:
    explicit SimSession(const SimContent& content);
    ~SimSession();
    SimSession(const SimSession&) = delete;
    SimSession& operator=(const SimSession&) = delete;

    SimResult Play(const SimOptions& options, const std::vector<SimMove>* recorded = nullptr);
    // One campaign level with the computer in the local seat (SimLevel.h).
    LevelResult PlayLevel(const LevelOptions& options);

private:
    struct State;
    std::unique_ptr<State> state_;
};

// One match in a session of its own.
SimResult PlayMatch(const SimContent& content, const SimOptions& options,
                    const std::vector<SimMove>* recorded = nullptr);

// "match 1 seed 7 level 2/3 7x7 winner A moves 24 recipes 2 likes 610 540 hash 0123456789abcdef"
std::string FormatResult(int number, std::int32_t seed, const SimResult& result);

}  // namespace sim
