// The least the application shell needs of the online-match hub: its single
// instance, its state and the call the PvP gameplay root makes when it is
// created. Matches, messages and rematch votes replace this.
#pragma once

#include <cstdint>

#include "engine/component.h"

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

class NetworkHub : public eng::Component {
public:
    ~NetworkHub() override {
        if (instance_ == this) instance_ = nullptr;
    }
    static NetworkHub* Instance() { return instance_; }

    NetworkHubState State = NetworkHubState::Idle;
    bool IsEnabled = true;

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
};

}  // namespace app
