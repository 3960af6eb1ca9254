// The board view of every match between two players (online, or against
// the computer): it shows whose turn it is (truck backgrounds, the remote
// cell colours, the dimming overlay), hands the board over between turns
// with a column flip and a slide, plays a tap particle where the player
// presses during the other player's turn, and rebuilds a rejoined online
// match from its snapshot.
#pragma once

#include <array>
#include <functional>

#include "app/grid/view/VisualGrid.h"
#include "engine/curve.h"

namespace eng {
class ParticleSystem;
}

namespace app {

class VisualGridPvp : public VisualGrid {
public:
    static constexpr int kTapParticles = 5;
    static constexpr std::string_view kTruckBackgroundFallback = "backgrounds/bg_kitchen";
    // Start colours of the tap particle by texture-sheet row.
    static constexpr std::array<eng::Color, kTapParticles> kTapColors{
        eng::Color(1, 0.13f, 0.13f, 1), eng::Color(0.96f, 0.39f, 1, 1),
        eng::Color(0.34f, 0.8f, 0.15f, 1), eng::Color(0.82f, 0.49f, 0, 1),
        eng::Color(1, 0.92f, 0.42f, 1)};

    ~VisualGridPvp() override;
    void awake() override;
    void start() override;

    // --- set-up, before the first frame ---
    // Builds one tap particle (four nested systems, the fourth with the
    // texture sheet); the default builds them in code.
    std::function<eng::GameObject*(eng::GameObject* parent)> tapParticleMaker;
    void SetBackgrounds(eng::RectTransform* local, eng::RectTransform* remote) {
        localPlayerBG_ = local;
        remotePlayerBG_ = remote;
    }
    // The hand-over's length and curve; the battle stage's duration and a
    // linear curve unless set.
    void SetTurnChangeTween(float duration, eng::AnimationCurve curve);

    void OnEventInput(pw::INPUT_TYPE type, bool pressed) override;
    void OnStartGame();
    // A turn ended; true when the ending turn owner is local.
    void OnEventPlayerTransition(bool localTurnEnded);
    void FlipCellsRightToLeft();
    void FlipCellsLeftToRight();
    eng::Routine AnimateGridViewChange(bool toRemotePlayer);

    int particleIndex() const { return particleIndex_; }
    eng::GameObject* tapParticle(int i) const;
    eng::Vec2 boardBGActiveAnchor() const { return {0, 0}; }
    eng::Vec2 localBoardBGInactiveAnchor() const { return {-canvasWidth(), 0}; }
    eng::Vec2 remoteBoardBGInactiveAnchor() const { return {canvasWidth(), 0}; }
    // Reported to the turn cycle when the board's hand-over has finished;
    // the default tells the scene's PlayerManager.
    std::function<void()> onGridViewTransitionFinished;

protected:
    void AddEventListeners() override;
    void RemoveEventListeners() override;
    // Level and board when none was handed in: the rejoin snapshot's, or a
    // new board of the chosen level.
    void buildBoard();
    // The two trucks' board backgrounds from their records, by tier.
    void applyTruckBackgrounds();

private:
    void playTapParticle();
    void flipColumns(bool rightToLeft);
    void setRemoteCellAlpha(float alpha);
    float canvasWidth() const;
    void reportFinished();

    std::array<eng::Ref<eng::GameObject>, kTapParticles> turnAnnoyParticleSystems_{};
    int particleIndex_ = 0;
    eng::RectTransform* localPlayerBG_ = nullptr;
    eng::RectTransform* remotePlayerBG_ = nullptr;
    float tweenDuration_ = -1;
    eng::AnimationCurve tweenCurve_ = eng::AnimationCurve::linear(0, 0, 1, 1);
    eng::Subscription transition_;  // while the listeners are on
    eng::Subscription startGame_;
};

}  // namespace app
