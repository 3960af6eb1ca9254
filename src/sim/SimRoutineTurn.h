// A computer turn played through the game's own turn routine, with its waits
// and pauses, instead of the runner's move-after-move loop.
#pragma once

#include <cstdint>
#include <vector>

#include "sim/MoveList.h"

namespace eng {
class World;
class Component;
}  // namespace eng

namespace app {
class AIMoveChoice;
class Player;
class PlayerManager;
class VirtualGrid;
}  // namespace app

namespace sim {

struct RoutineTurn {
    eng::World& world;
    eng::Component& host;  // the routine runs on it
    app::VirtualGrid& board;
    app::PlayerManager& manager;
    app::Player& owner;
    app::AIMoveChoice& choice;
    float skill = 1;
    double dt = 1.0 / 60;
    std::int64_t frameLimit = 200000;
};

// Steps the world until the routine ends and the board is at rest; marks the
// match ended when the owner wins. False when the frame limit ran out.
bool PlayRoutineTurn(const RoutineTurn& turn, std::vector<SimMove>& played, std::int64_t& frames);

}  // namespace sim
