// Base of the three gameplay roots ("gameplay-pvp", "gameplay-tutorial",
// "gameplay-1p"): records Gameplay on Main, owns the match's turn keeper
// (made by each kind's creation step), drives it every frame and offers the
// screen shake. Instance is the current gameplay root, none outside a match.
// It owns the match's context (MatchContext): the scene's builder hands it
// one, or its creation step makes one from the game's flow; it leaves the
// world with the root.
//
// A second root while one exists logs the one-at-a-time message and its
// object is destroyed at the end of the frame; the rest of its creation step
// still runs (it still records its kinds on Main). Its destruction leaves the
// first root as Instance.
//
// Shake: while the remaining amount is above 0 the target sits at its rest
// position plus a random point in the unit sphere (the engine's generator)
// times the magnitude, and the amount falls by the frame's game time times
// the damping speed; in the first frame it is no longer above 0 the target
// goes back to rest and the shake ends. A new shake replaces the running one
// and takes the target's current (possibly displaced) position as its rest.
//
// Music: creation stops whatever played before (the hub's or the results'
// loop); the first frame stops again, queues the scene's loop, steps the
// channel so the loop is current at once and fades it in over a second. The
// end stinger fades the loop out and then stops it, so it is not left
// current under the results.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/common/AppState.h"
#include "app/grid/level/LevelData.h"
#include "app/grid/view/BoardScene.h"
#include "app/match/MatchContext.h"
#include "app/match/MatchRoot.h"
#include "app/match/PlayerManager.h"
#include "app/states/GameState.h"
#include "engine/math.h"
#include "engine/object.h"
#include "pw/sound/SoundClip.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace app {

class VirtualGrid;
class VisualGrid;

class GameStateGameplay : public GameState, public BoardScene, public MatchRoot {
public:
    ~GameStateGameplay() override;
    static GameStateGameplay* Instance() { return instance_; }

    app::GameStateEnum GameStateEnum() const override { return app::GameStateEnum::Gameplay; }
    app::PlayerManager* PlayerManager() const { return playerManager_.get(); }
    // The match's board (model and view), set with the scene; none once gone.
    void SetBoard(VirtualGrid* board, VisualGrid* view);
    VirtualGrid* Board() const { return board_.get(); }
    VisualGrid* BoardView() const { return boardView_.get(); }
    // The level the board was built from; none before it is built.
    Grid::LevelDataPtr BoardLevel() const override;
    void StartMatchRoutine(eng::Routine routine) override { startRoutine(std::move(routine)); }
    // The match's context, registered on the world from the root's
    // creation; none once the root is gone.
    MatchContext* Match() const { return match_.get(); }
    // Before the creation step: the context the scene's builder made.
    void AdoptMatch(std::unique_ptr<MatchContext> match);
    // What the game's flow starts this kind of match with (the matchmaking's
    // or the single-player intro's players, the rejoin snapshot).
    virtual MatchEntry FlowEntry() const;

    void Screenshake(eng::Transform* target, float duration, float magnitude,
                     float dampingSpeed) override;
    bool shaking() const { return static_cast<bool>(screenShakeObject_); }
    eng::Vec3 shakeRestPosition() const { return initialPosition_; }
    float shakeDuration() const { return shakeDuration_; }

    // The match is over: the music fades out under the match-over stinger
    // and is then stopped.
    static constexpr float kEndStingerMusicFade = 0.5f;
    static constexpr float kMusicFadeIn = 1.0f;
    static constexpr float kEndStingerVolume = 0.5f;
    void PlayEndStinger() override;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // The scene's music loop, set with the scene.
    std::vector<pw::AudioClipPtr> gameplayMusic;

protected:
    // For the kinds' creation steps, after the base step.
    app::PlayerManager& createPlayerManager();

private:
    void updateShake();
    void release();

    static inline GameStateGameplay* instance_ = nullptr;
    static void setInstance(GameStateGameplay* root) { instance_ = root; }

    // Declared before the turn keeper: the keeper goes first.
    std::unique_ptr<MatchContext> match_;
    std::unique_ptr<app::PlayerManager> playerManager_;
    eng::Ref<VirtualGrid> board_;
    eng::Ref<VisualGrid> boardView_;
    eng::Vec3 initialPosition_;
    eng::Ref<eng::GameObject> screenShakeObject_;
    float shakeDuration_ = 0;
    float shakeMagnitude_ = 0;
    float dampingSpeed_ = 0;
};

}  // namespace app
