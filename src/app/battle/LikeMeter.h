// The likes meter: the two-sided bar at the top of a two-player match. The
// local player's likes fill it from the left, the other player's from the
// right, each side as its total over the match's win threshold. The stage
// starts a fill update of a side when a customer's heart reaches it (and the
// board view when the turn owner has won with no food in the air), over
// FillDuration seconds towards the side's total then; it raises
// OnLikeMeterFillFinish when it ends; updates on one side do not stop each
// other. Likes scored before their heart lands are the gain still to show
// (PercentageBarToFillLocal). A side that reaches 80 % of the threshold
// pulses from then on.
//
// The win finale (BeginWinAnimationCountDown, on the phone of a local
// winner when the match is over): three to five hearts leave the meter one
// after another, each flies to a board cell and clears its row or column
// when the board is idle; once the last line has cleared and the board has
// settled, the end-game screen opens. A board with no tile to aim at opens
// it straight away, so the match always ends. While the meter is clearing
// lines the board model hands its settled checks here
// (CheckEndGameIdleActions) instead of to the view's idle step.
//
// The pictures are optional: without them (tests, the headless runner)
// the meter keeps its fills as numbers. Main thread only.
#pragma once

#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "app/common/ShellStandIn.h"
#include "app/grid/GridTypes.h"
#include "app/match/MatchStage.h"
#include "engine/event.h"
#include "engine/object.h"

namespace eng {
class Image;
class Label;
class ParticleSystem;
class RectTransform;
}  // namespace eng

namespace app {

class GameOverWinHeart;
class Player;
class Score;
class VirtualTile;

// The pictures of one side of the bar.
struct LikeMeterSide {
    eng::Image* fill = nullptr;             // filled from its left edge
    eng::RectTransform* fillEnd = nullptr;  // rides on the fill's edge
    eng::Image* highlight = nullptr;        // lit while the side fills
    eng::ParticleSystem* tickUp = nullptr;  // sparks at the edge while filling
    eng::Label* total = nullptr;            // the likes as a number
    eng::Label* name = nullptr;             // the player's name
};

class LikeMeter : public InitializedStandIn {
public:
    static inline eng::Event<>& OnLikeMeterFillFinish = MatchStage::OnLikeMeterFillFinish;

    static constexpr float kPulseFrequency = 7;  // radians per second
    static constexpr float kPulseRadius = 0.1f;
    static constexpr float kPulseShare = 0.8f;
    static constexpr float kFinalDrainWait = 0.75f;
    static constexpr float kFinalDrainPerHeart = 1.2f;
    static constexpr int kMinHearts = 3;
    static constexpr int kMaxHearts = 5;

    float FillDuration = 0.5f;

    ~LikeMeter() override;
    static LikeMeter* Instance() { return instance_; }

    void awake() override;
    void onDestroy() override;
    void update() override;
    void Initialize() override;
    void InitPlayerScores(const std::shared_ptr<Player>& local,
                          const std::shared_ptr<Player>& remote);

    void setSides(LikeMeterSide local, LikeMeterSide remote);
    // Where the hearts of the finale are made (the board's cells' canvas).
    void setHeartSprite(std::string sprite) { heartSprite_ = std::move(sprite); }

    void LocalPlayerUpdateFillBar() { startFill(true, target(true), false, 0); }
    void RemotePlayerUpdateFillBar() { startFill(false, target(false), false, 0); }
    // The local gain the bar does not show yet.
    float PercentageBarToFillLocal() const;
    void StartMeterPulse(bool isLocalPlayer);
    bool IsFilling() const;
    float fill(bool local) const { return local ? localFill_ : remoteFill_; }
    // A side's fill picture (the battle stage flies the served hearts to its end).
    eng::Image* SideFill(bool local) const { return sides_[local ? 0 : 1].fill; }
    bool pulsing(bool local) const { return local ? localPulsing_ : remotePulsing_; }

    // --- the win finale ---
    void BeginWinAnimationCountDown();
    bool finaleStarted() const { return finaleStarted_; }
    int totalHeartsToSpawn() const { return totalHeartsToSpawn_; }
    int heartsWaiting() const { return static_cast<int>(heartsToDestroy_.size()); }
    bool endGameRaised() const { return endGameRaised_; }

    bool IsDestroyingHearts() const { return destroyingHearts_; }
    void setDestroyingHearts(bool destroying) { destroyingHearts_ = destroying; }
    // A heart has landed or the board has settled: the next line clears.
    virtual void CheckEndGameIdleActions();
    int endGameIdleChecks() const { return endGameIdleChecks_; }

    // A landed heart's callback: the next one goes.
    void SpawnWinHearts(std::vector<std::shared_ptr<VirtualTile>> possibleTiles, int heartsToSpawn);

private:
    struct FillRun {
        bool local = true;
        float start = 0;
        float target = 0;
        float elapsed = 0;
        float duration = 0;
        float wait = 0;
        bool final = false;
        bool began = false;
    };

    float target(bool local) const;
    void startFill(bool local, float targetFill, bool final, float finalDuration);
    void beginRun(FillRun& run);
    void endRun(const FillRun& run);
    void show(bool local, float fill);
    void showTotals();
    void onGameOver();
    void scheduleEndGame();

    static inline LikeMeter* instance_ = nullptr;
    LikeMeterSide sides_[2];
    std::vector<eng::Ref<eng::Object>> sideRefs_;  // any picture gone: all are dropped
    std::vector<FillRun> runs_;
    float localFill_ = 0, remoteFill_ = 0;
    bool localPulsing_ = false, remotePulsing_ = false;
    float localSin_ = 0, remoteSin_ = 0;
    std::weak_ptr<Player> localPlayer_, remotePlayer_;

    std::string heartSprite_ = "hud/heart_win";
    std::deque<eng::Ref<GameOverWinHeart>> heartsToDestroy_;
    int totalHeartsToSpawn_ = 0;
    bool finaleStarted_ = false;
    bool chainOver_ = false;  // no more hearts will be launched
    bool destroyingHearts_ = false;
    bool endGameRaised_ = false;
    float endGameLeft_ = 0;
    int endGameIdleChecks_ = 0;
};

}  // namespace app
