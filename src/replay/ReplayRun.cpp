/*
 * Feeds recorded swaps to the board model one at a time, running frames after each until the model
 * accepts a new action. A line that cannot be played is noted and passed over, while a frame that
 * will not run or a board that does not settle ends the run with an error. Once the opening frame
 * has run, either ending still fills in the hash and frame count.
 */
#include "replay/ReplayRun.h"

#include <cstdio>

#include "app/grid/VirtualGrid.h"
#include "engine/backend/frame_driver.h"
#include "engine/log.h"
#include "replay/ReplayBoard.h"

namespace replay {

namespace {

void refuse(ReplayResult& result, const sim::SimMove& move, std::string reason) {
    std::string text = sim::FormatMove(move);
    eng::Log::warning("Replay: line " + std::to_string(move.line) + ": \"" + text +
                      "\" refused: " + reason);
    result.refused.push_back({move.line, std::move(text), std::move(reason)});
}

}  // namespace

ReplayResult PlayMoves(ReplayBoard& board, eng::FrameDriver& driver,
                       const std::vector<sim::SimMove>& moves, ReplaySettings settings) {
    ReplayResult result;
    app::VirtualGrid& model = board.model();
    const std::int64_t framesBefore = driver.framesRun();
    // Only records the reason; the caller still has to leave its own loop.
    auto stop = [&](std::string why) {
        result.ok = false;
        result.error = std::move(why);
    };
    // One frame, or the reason there was none.
    auto frame = [&] {
        if (driver.runFrame()) return true;
        stop(driver.quitByPlatform() ? "the window was closed" : "the frame loop stopped");
        return false;
    };

    // The first frame lays the view out.
    if (!frame()) return result;
    for (const sim::SimMove& move : moves) {
        if (move.kind == sim::SimMove::Kind::Recipe) {
            refuse(result, move, "no recipes are equipped on a replay board");
            continue;
        }
        if (!model.IsSwapOfSwappableTiles(move.first, move.second)) {
            refuse(result, move, "not two neighbouring swappable tiles on this board");
            continue;
        }
        const std::uint64_t before = model.StateHash();
        model.PerformSwap(move.first, move.second);
        ++result.moves;
        int waited = 0;
        // With a limit of 2, two frames run, and a third check that still finds the board busy
        // stops the run.
        while (!model.ReadyForNewAction()()) {
            if (++waited > settings.settleFrameLimit) {
                stop("the board did not settle after line " + std::to_string(move.line));
                break;
            }
            if (!frame()) break;
        }
        // The idle frame before the next move.
        if (!result.ok || !frame()) break;
        // A swap cut short by a stop never gets here, so it counts in moves but not in changed.
        if (model.StateHash() != before) ++result.changed;
    }
    result.hash = model.StateHash();
    result.frames = driver.framesRun() - framesBefore;
    return result;
}

std::string FormatHash(std::uint64_t hash) {
    // Needs 22 bytes: "hash ", 16 digits and the terminator.
    char text[32];
    std::snprintf(text, sizeof text, "hash %016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace replay
