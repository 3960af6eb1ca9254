// Plays a recorded move list on a replay board through a frame driver: each
// swap is handed to the board model, and the frames run until the view's
// playback has settled the board, then one idle frame, as in a match. The
// driver's frame source decides whether a window shows it; the steps and
// their times are the same either way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/MoveList.h"

namespace eng {
class FrameDriver;
}

namespace replay {

class ReplayBoard;

struct RefusedMove {
    int line = 0;
    std::string move;  // as written back, "swap 0 0 2 0"
    std::string reason;
};

struct ReplayResult {
    bool ok = true;
    std::string error;  // why the run stopped early
    int moves = 0;      // swaps played
    int changed = 0;    // of those, swaps after which the board differed
    std::vector<RefusedMove> refused;
    std::uint64_t hash = 0;
    std::int64_t frames = 0;
};

struct ReplaySettings {
    // Frames one move may take to settle before the run is abandoned.
    int settleFrameLimit = 20000;
};

// Refused lines (a recipe, or cells that are not two neighbouring swappable
// tiles) are logged with their line number and skipped; the run goes on.
ReplayResult PlayMoves(ReplayBoard& board, eng::FrameDriver& driver,
                       const std::vector<sim::SimMove>& moves, ReplaySettings settings = {});

// "hash 0123456789abcdef"
std::string FormatHash(std::uint64_t hash);

}  // namespace replay
