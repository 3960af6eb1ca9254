// One campaign level played headless by the computer in the local seat:
// the game's own single-player gameplay scene (its board view, objectives,
// recipes with their uses, battle stage and serving), the computer's turn
// routine at the given skill making every move, the turn intermission
// closed after its display time. The level ends as it ends in the game:
// all objectives met (a win), or the moves spent and the out-of-moves
// prompt declined (a loss). Its rating is the end screen's stars.
//
// The seed fixes every draw (the level's board seed, the computer's
// pauses, the customers' requests), so a seed plays the same level in any
// process.
#pragma once

#include <cstdint>
#include <string>

namespace sim {

struct LevelOptions {
    int city = 0;
    int zone = 1;  // 1-based, as the campaign numbers its levels
    std::int32_t seed = 1;
    double dt = 1.0 / 15;
    float skill = 1.0f;
    float intermissionSeconds = 1.5f;
    std::int64_t frameLimit = 200000;
};

struct LevelResult {
    bool ok = true;
    std::string error;  // why the level stopped early
    int city = 0;
    int zone = 1;
    std::int32_t seed = 1;
    bool won = false;
    int stars = 0;
    int movesLeft = 0;
    int moveLimit = 0;
    float likes = 0;
    std::int64_t frames = 0;
    // The objectives still open at the end, "Meat 3 Ice 1" (empty on a win).
    std::string open;
};

// "level 3/12 seed 7 won stars 2 moves 9/25 likes 410"
std::string FormatLevel(const LevelResult& result);

}  // namespace sim
