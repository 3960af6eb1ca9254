// One board of a shipped two-player level, with its view, in a world of its
// own: the level chosen from its record (kingdom, index, seed) by the
// game's level chooser, the board generated from the seed on the first
// frame (as the game's board views do), the view under a screen canvas so
// that a window shows it. Headless and windowed runs build exactly this;
// only the frame source differs.
#pragma once

#include <cstdint>
#include <memory>

#include "app/grid/level/LevelData.h"
#include "app/match/MatchContext.h"
#include "engine/world.h"
#include "sim/SimContent.h"

namespace app {
class LevelManager;
class VirtualGrid;
class VisualGrid;
}  // namespace app

namespace replay {

struct BoardChoice {
    int kingdom = 0;
    int level = 0;
    std::int32_t seed = 1;
};

class ReplayBoard {
public:
    // Null (logged) when the kingdom has no such level. Reseeds every random
    // session, "def" included, from the board's seed.
    static std::unique_ptr<ReplayBoard> Create(const sim::SimContent& content,
                                               const BoardChoice& choice);
    ~ReplayBoard();
    ReplayBoard(const ReplayBoard&) = delete;
    ReplayBoard& operator=(const ReplayBoard&) = delete;

    eng::World& world() { return world_; }
    app::VirtualGrid& model() const { return *model_; }
    app::VisualGrid& view() const { return *view_; }
    const app::Grid::LevelData& level() const { return *level_; }

private:
    ReplayBoard() = default;

    eng::World world_;
    // The board's match: its level record and seed, its board and view.
    std::unique_ptr<app::MatchContext> match_;
    app::LevelManager* levels_ = nullptr;
    app::VirtualGrid* model_ = nullptr;
    app::VisualGrid* view_ = nullptr;
    app::Grid::LevelDataPtr level_;
};

}  // namespace replay
