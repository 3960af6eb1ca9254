// Puts the online side of a run together: the match hub object that lives
// for the whole run, its transport over the game's socket, the matchmaker's
// joined matches handed to it, and the heartbeat started with every session
// and stopped by a network error. The game calls Install once its world has
// its services; tests build their own pieces instead.
#pragma once

#include <memory>

namespace eng {
class World;
}

namespace app {

class SocketWrapperTransport;

// Held by the application root, declared before its world: the match hub
// may still reach the transport while the world is torn down.
class OnlineSession {
public:
    OnlineSession();
    ~OnlineSession();
    OnlineSession(const OnlineSession&) = delete;
    OnlineSession& operator=(const OnlineSession&) = delete;

    void Install(eng::World& world);

private:
    std::unique_ptr<SocketWrapperTransport> transport_;
};

}  // namespace app
