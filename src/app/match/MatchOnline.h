// What a match asks of online play, owned here so that the turn cycle and
// the match end need nothing of the online layer above them: whether an
// online match is running, the state of the two phones' link, and the
// messages the cycle sends (the end, the time-outs, the full state a
// reconnecting phone asks for), the two exchanged profiles the players are
// made from, the tuning in force and a game-server session for the match's
// leaderboard. The online hub implements it and registers itself on its
// world; a world without one plays offline.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/data/online/AccountData.h"
#include "app/data/online/MatchMessages.h"
#include "engine/event.h"
#include "platform/gameserver/GameServerClient.h"

namespace eng {
class World;
}

namespace app {

class RemoteGameplayData;

enum class NetworkHubState : std::int32_t {
    Idle = 0,
    BothConnected = 1,
    OtherDisconnected = 2,
    OtherReconnecting = 3,
    OtherRebuilding = 4,
    Disconnected = 5,
    Reconnecting = 6,
    Rebuilding = 7,
};

class MatchOnline {
public:
    virtual ~MatchOnline() = default;

    // What the other phone reports of the match: its end, a forced end
    // after repeated time-outs, a move time-out, its player leaving.
    static inline eng::Event<> OnMatchEnd;
    static inline eng::Event<> OnMatchForceEnd;
    static inline eng::Event<> OnMoveTimeout;
    static inline eng::Event<> OnPlayerLeave;
    // The other phone fired the recipe in a slot (op code 3001).
    static inline eng::Event<const MoveRecipeData&> OnMoveRecipe;

    // The world's online layer; none in a world that plays offline only.
    static MatchOnline* In(const eng::World& world);

    // An online match is being played (not handed to the computer).
    virtual bool IsActive() const = 0;
    virtual NetworkHubState OnlineState() const = 0;
    virtual void setState(NetworkHubState state) = 0;
    // The user who took the first turn, as the phones agreed.
    virtual const std::string& FirstPlayer() const = 0;
    // The profiles the two phones exchanged: this phone's and the other's.
    virtual const AccountData& LocalProfile() const = 0;
    virtual const AccountData& OtherProfile() const = 0;
    // The tuning in force: the host's in an online match, else this phone's.
    virtual const RemoteGameplayData& MatchTuning() const = 0;
    // Hands the game server's session, or none, to `done`.
    virtual void GameSession(std::function<void(std::optional<platform::GameSession>)> done) = 0;

    // This phone's tuning (the remote settings', else the defaults).
    static const RemoteGameplayData& LocalTuning();
    // The online layer's tuning, this phone's without one.
    static const RemoteGameplayData& TuningOf(const MatchOnline* online);

    virtual void SendMatchEnd() = 0;
    virtual void SendMatchTimeout() = 0;
    virtual void SendMoveTimeout() = 0;
    virtual void SendFullStateResponse() = 0;
    // This phone's player let a move time out.
    virtual void PlayerTimeout() = 0;
    // The match is over here: nothing more is sent.
    virtual void StopSending() = 0;
};

}  // namespace app
