// One computer-versus-computer match played headless: the real board model
// and board view in their own eng::World, stepped at a fixed frame time, so
// every playback wait takes its full length in game time. Two players take
// turns of three moves; each move is the computer's choice for that player's
// skill, or the next move of a recorded list. The match ends when a player
// reaches the level's win threshold, or after the turn limit (most likes win).
//
// Every draw is seeded from the match seed ("def" too), so the same seed
// plays the same match in any process.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/MoveList.h"
#include "sim/SimContent.h"

namespace sim {

struct SimOptions {
    std::int32_t seed = 1;
    int kingdom = -1;     // -1: drawn from the seed among kingdoms with levels
    int levelIndex = -1;  // -1: drawn from the seed
    double dt = 1.0 / 60;
    int maxTurns = 40;
    int movesPerTurn = 3;
    std::array<float, 2> skill{1.0f, 0.6f};
    // Frames one move may take to settle before the match is abandoned.
    int settleFrameLimit = 20000;
    // Frames stepped after a move has settled, before the next one.
    int idleFrames = 1;
    // Computer turns through the game's turn routine, with its waits.
    bool routineTurns = false;
};

struct SimResult {
    bool ok = true;
    std::string error;  // why the match stopped early
    int kingdom = 0;
    int levelIndex = 0;
    int width = 0;
    int height = 0;
    int winner = -1;  // 0 or 1; -1 on equal likes
    int moves = 0;
    int turns = 0;
    std::array<float, 2> likes{0, 0};
    std::uint64_t hash = 0;
    std::int64_t frames = 0;
    std::vector<SimMove> played;
};

// recorded: when given, its moves are played in order instead of the
// computer's (a recipe line is reported and skipped: no recipes are equipped).
SimResult PlayMatch(const SimContent& content, const SimOptions& options,
                    const std::vector<SimMove>* recorded = nullptr);

// "match 1 seed 7 level 2/3 7x7 winner A moves 24 likes 610 540 hash 0123456789abcdef"
std::string FormatResult(int number, std::int32_t seed, const SimResult& result);

}  // namespace sim
