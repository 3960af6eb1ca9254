// Roots of the results scenes, loaded on top of the still-loaded gameplay
// scene: "results-pvp" (after PvP and tutorial matches) and "results-1p".
// Both record Results on Main; the PvP kind reports the Pvp match kind and
// the single-player kind SinglePlayer. The current root is Instance (a
// second root logs the one-at-a-time message and stays without replacing
// it). Initialize runs once the scene has loaded, before the gameplay scene
// goes; the base does nothing. Copying the finished match's facts and
// staging the trucks and avatars replace this least.
#pragma once

#include "app/match/Player.h"
#include "app/states/GameState.h"

namespace app {

class GameStateResults : public GameState {
public:
    ~GameStateResults() override;
    static GameStateResults* Instance() { return instance_; }

    app::GameStateEnum GameStateEnum() const override { return app::GameStateEnum::Results; }
    virtual void Initialize() {}

    const PlayerPtr& LocalPlayer() const { return localPlayer_; }
    const PlayerPtr& OtherPlayer() const { return otherPlayer_; }
    bool IsTutorial() const { return isTutorial_; }
    bool PlayerWonThisMatch() const { return playerWonThisMatch_; }

    void awake() override;
    void onDestroy() override;

protected:
    PlayerPtr localPlayer_;
    PlayerPtr otherPlayer_;
    bool isTutorial_ = false;
    bool playerWonThisMatch_ = false;

private:
    static inline GameStateResults* instance_ = nullptr;
};

class GameStateResultsPvp : public GameStateResults {
public:
    app::PlayerMode PlayerMode() const override { return app::PlayerMode::Pvp; }
};

class GameStateResults1p : public GameStateResults {
public:
    app::PlayerMode PlayerMode() const override { return app::PlayerMode::SinglePlayer; }
};

}  // namespace app
