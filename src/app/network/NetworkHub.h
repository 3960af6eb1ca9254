// The online-match hub as the shell, the board and the turn cycle use it:
// its single instance, its state, the call the PvP gameplay root makes when
// it is created, whether a match against a person runs, the tuning in force,
// the two match profiles, the level record, and the match messages both
// ways. Received messages reach the static events on the main thread
// (ReceiveMatchState). The socket, presence and the rematch votes come with
// the online code.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/data/RemoteGameplayData.h"
#include "app/grid/GridIndex.h"
#include "app/network/AccountData.h"
#include "app/network/LevelData.h"
#include "app/network/MatchMessages.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/json/fields.h"
#include "pw/input/INPUT_TYPE.h"

namespace app {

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

// An index pair as the match messages carry it.
struct NetworkIndex {
    std::int32_t x = 0;
    std::int32_t y = 0;
    ENG_FIELDS(x, y)
};

// Payload of op code 3000: the pressed cell, its neighbour, the swipe.
struct MoveSwapData {
    MoveSwapData() = default;
    MoveSwapData(GridIndex from, GridIndex to, pw::INPUT_TYPE input)
        : fromIndex{from.x, from.y}, toIndex{to.x, to.y}, inputType(static_cast<int>(input)) {}
    NetworkIndex fromIndex;
    NetworkIndex toIndex;
    std::int32_t inputType = 0;

    GridIndex FromIndex() const { return {fromIndex.x, fromIndex.y}; }
    GridIndex ToIndex() const { return {toIndex.x, toIndex.y}; }
    pw::INPUT_TYPE InputType() const { return static_cast<pw::INPUT_TYPE>(inputType); }
    ENG_FIELDS(fromIndex, toIndex, inputType)
};

class NetworkHub : public eng::Component {
public:
    static constexpr std::int32_t kOpMoveSwap = OpCode::MOVE_SWAP;

    // Received messages, already on the main thread: 3000, 1003, 1005,
    // 2001, 2000, 3001, 6000; OnPlayerLeave when the other phone is taken as gone;
    // OnMatchDropped after this phone sent 1004.
    static inline eng::Event<const MoveSwapData&> OnMoveSwap;
    static inline eng::Event<> OnMatchEnd;
    static inline eng::Event<> OnMatchForceEnd;
    static inline eng::Event<> OnMoveTimeout;
    static inline eng::Event<> OnMoveStart;
    static inline eng::Event<> OnTurnReady;
    static inline eng::Event<const MoveRecipeData&> OnMoveRecipe;
    static inline eng::Event<> OnPlayerLeave;
    static inline eng::Event<> OnMatchDropped;
    // Where match messages go (op code, JSON payload); the socket sets it.
    std::function<void(std::int32_t, const std::string&)> sendMatchState;
    // Closes the socket (PlayerTimeout); the socket sets it.
    std::function<void()> disconnectSocket;

    // A match against a person: online play on and no computer put in.
    bool IsActive() const { return IsEnabled && !InjectedAI; }
    bool InjectedAI = false;
    // The hub's own answer, else false.
    static bool IsActiveNow() { return instance_ && instance_->IsActive(); }

    // The host's copy of the tuning for this match, while a match against a
    // person runs; otherwise the local remote settings' copy.
    void setHostRemoteGameplayData(const app::RemoteGameplayData& data) { hostData_ = data; }
    const app::RemoteGameplayData& RemoteGameplayData() const;
    // The tuning in force from anywhere: the hub's answer, the local remote
    // settings without a hub, the defaults without either.
    static const app::RemoteGameplayData& CurrentRemoteGameplayData();

    void SendMatchState(std::int32_t opCode, const std::string& json);
    void SendMoveSwap(const MoveSwapData& data);
    void SendMatchEnd() { SendMatchState(OpCode::MATCH_END, ""); }
    // State back to BothConnected, 1004, then OnMatchDropped.
    void SendMatchTimeout();
    void SendMoveTimeout() { SendMatchState(OpCode::MOVE_TIMEOUT, ""); }
    // The running match's snapshot for the rejoining phone (5003); the
    // state goes to OtherRebuilding.
    void SendFullStateResponse();
    // A match message from the other phone, on the main thread. A payload
    // that does not read is logged and dropped.
    void ReceiveMatchState(std::int32_t opCode, const std::string& json);

    // The other phone is taken as gone: online play off, OnPlayerLeave, and
    // in a match the computer takes the other player's place.
    void PlayerTimeout();
    void InjectAI();

    // The two match profiles, the id of the player who starts (sent by the
    // host) and the agreed level.
    app::AccountData LocalAccountData;
    app::AccountData OtherAccountData;
    std::string FirstPlayerUserID;
    Network::LevelData LevelData;
    bool IsRematch = false;

    ~NetworkHub() override {
        if (instance_ == this) instance_ = nullptr;
    }
    static NetworkHub* Instance() { return instance_; }

    NetworkHubState State = NetworkHubState::Idle;
    // Sets State with the log line.
    void setState(NetworkHubState state);
    bool IsEnabled = true;
    // Whether a joined server match is held (the start-up screen rejoins it).
    bool HoldsMatch() const { return holdsMatch_; }
    void setHoldsMatch(bool holds) { holdsMatch_ = holds; }

    virtual void OnGameStateGameplayAwake() { ++gameplayAwakeCalls_; }
    int gameplayAwakeCalls() const { return gameplayAwakeCalls_; }

    void awake() override {
        if (!instance_) instance_ = this;
    }
    void onDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

private:
    static inline NetworkHub* instance_ = nullptr;
    int gameplayAwakeCalls_ = 0;
    bool holdsMatch_ = false;
    app::RemoteGameplayData hostData_;
};

}  // namespace app
