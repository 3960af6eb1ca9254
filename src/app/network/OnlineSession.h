// Puts the online side of a run together: the match hub object that lives
// for the whole run, its transport over the game's socket, the matchmaker's
// joined matches handed to it, and the heartbeat started with every session
// and stopped by a network error. The game calls Install once its world has
// its services; tests build their own pieces instead.
#pragma once

namespace eng {
class World;
}

namespace app {

class OnlineSession {
public:
    static void Install(eng::World& world);
};

}  // namespace app
