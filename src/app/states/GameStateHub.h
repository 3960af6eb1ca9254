// Root of the "hub" scene: records Hub on Main and is the current hub root
// while its scene is loaded (a second root logs the one-at-a-time message
// and stays, without replacing it). The greeting popups, the session start
// and the offer-wall credits replace this least.
#pragma once

#include "app/states/GameState.h"

namespace app {

class GameStateHub : public GameState {
public:
    ~GameStateHub() override;
    static GameStateHub* Instance() { return instance_; }

    app::GameStateEnum GameStateEnum() const override { return app::GameStateEnum::Hub; }

    void awake() override;
    void onDestroy() override;

private:
    static inline GameStateHub* instance_ = nullptr;
};

}  // namespace app
