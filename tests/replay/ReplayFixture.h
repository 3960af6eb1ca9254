// The shipped game data, read once, and the stored recording for kingdom 0
// with the board it was recorded on.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/backend/frame_driver.h"
#include "engine/backend/headless.h"
#include "engine/source_dir.h"
#include "replay/ReplayBoard.h"
#include "replay/ReplayRun.h"
#include "sim/MoveList.h"
#include "sim/SimContent.h"

namespace test {

// The board tests/replay/moves-k0.txt was recorded on.
inline constexpr replay::BoardChoice kRecordedBoard{0, 1, 4242};

inline const sim::SimContent* shippedContent() {
    static const std::optional<sim::SimContent> content =
        sim::SimContent::Load(sim::SimContent::DefaultAssets());
    return content ? &*content : nullptr;
}

inline std::string recordingText() {
    std::ifstream in(std::string(eng::SourceDir()) + "/tests/replay/moves-k0.txt");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct HeadlessReplay {
    replay::ReplayResult result;
    bool built = false;
};

// One replay at a fixed frame rate, optionally building the draw list each
// frame as a window does.
inline HeadlessReplay replayHeadless(const std::vector<sim::SimMove>& moves, int fps,
                                     bool drawList = false,
                                     replay::BoardChoice choice = kRecordedBoard,
                                     replay::ReplaySettings settings = {}) {
    HeadlessReplay out;
    const sim::SimContent* content = shippedContent();
    if (!content) return out;
    auto board = replay::ReplayBoard::Create(*content, choice);
    if (!board) return out;
    out.built = true;
    eng::HeadlessBackend source({1.0 / fps, drawList});
    eng::FrameDriver driver(board->world(), source);
    out.result = replay::PlayMoves(*board, driver, moves, settings);
    return out;
}

}  // namespace test
