// Roots of the results scenes, loaded on top of the still-loaded gameplay
// scene: "results-pvp" (after PvP and tutorial matches) and "results-1p".
// Both record Results on Main; the PvP kind reports Pvp, the single-player
// kind SinglePlayer. The current root is Instance (a second root logs the
// one-at-a-time message and stays without replacing it).
//
// Initialize runs once the scene has loaded, before the gameplay scene goes:
// it copies the finished match's facts (players, who won, the seasonings
// and, for PvP, the rematch facts, length and coin toss) so the end-of-match
// screens can read them for as long as this scene is loaded, and stages the
// avatars (and PvP trucks) cheering or clapping.
//   tutorial match   counts as won: the local player began it, it is no
//                    rematch and the previous match counts as won too
//   single player    no opponent; the avatar cheers only when the level's
//                    objectives were met
//   PvP              the opponent's avatar stands mirrored; the loser claps
// Stage parents left unset by the scene are skipped with a warning; the
// facts are copied all the same. A scene built with showsStage false has
// no stage at all (the end screen covers the whole window): nothing is
// staged and nothing is missing, so nothing is logged. A PvP truck stands
// on the stage from its record's package; one whose package or template
// is missing is left out.
//
// On leaving, truck packages go: after a single-player level every truck's
// above id 100; after PvP every truck's but the local player's and, unless
// it was a rematch, the opponent's.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/data/SeasoningTileType.h"
#include "app/match/Player.h"
#include "app/states/GameState.h"
#include "engine/curve.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "pw/sound/SoundClip.h"

namespace eng {
class GameObject;
class RectTransform;
class SkeletonAnimation;
struct Template;
}  // namespace eng

namespace app {

class PlayerSpine;
struct TruckData;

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
    const std::vector<SeasoningTileType>& SeasoningTypes() const { return seasoningTypes_; }

    void awake() override;
    void start() override;
    void onDestroy() override;

    // The results music, set with the scene.
    std::vector<pw::AudioClipPtr> resultsMusic;
    // Set with the scene: false when it has no stage to put avatars on.
    bool showsStage = true;

protected:
    // Moves `object` (activated) from where it is to (x, y, 500) locally over
    // `duration` seconds of game time, eased by `curve` when given (not
    // clamped: an overshooting curve overshoots), then runs `done`.
    eng::Routine tweenPosition(eng::GameObject* object, eng::Vec2 end, float duration,
                               const eng::AnimationCurve* curve, std::function<void()> done);
    // An avatar from the avatar template under `parent`, idle; null (logged)
    // without a parent or a template.
    PlayerSpine* createAvatar(eng::RectTransform* parent, eng::Vec2 anchoredPosition);
    // The truck packages to drop when the root goes, and dropping one: the
    // truck records' own packages.
    virtual bool truckPackageLoaded(const TruckData& truck) const;
    virtual void unloadTruckPackage(const TruckData& truck);
    virtual bool dropsTruckPackage(const TruckData& truck) const = 0;

    PlayerPtr localPlayer_;
    PlayerPtr otherPlayer_;
    bool isTutorial_ = false;
    bool playerWonThisMatch_ = false;
    std::vector<SeasoningTileType> seasoningTypes_;

private:
    void dropTruckPackages();

    static inline GameStateResults* instance_ = nullptr;
};

class GameStateResultsPvp : public GameStateResults {
public:
    app::PlayerMode PlayerMode() const override { return app::PlayerMode::Pvp; }

    void Initialize() override;
    bool PlayerWonPreviousMatch() const { return playerWonPreviousMatch_; }
    bool IsRematch() const { return isRematch_; }
    float MatchDuration() const { return matchDuration_; }
    bool LocalPlayerWonCoinToss() const { return localPlayerWonCoinToss_; }

    // Set with the scene.
    eng::RectTransform* playerTruckParent = nullptr;
    eng::RectTransform* opponentTruckParent = nullptr;
    PlayerSpine* localPlayerAvatar = nullptr;
    PlayerSpine* remotePlayerAvatar = nullptr;

protected:
    // The truck's animated template from its record's package (opened when
    // needed); none leaves the truck out of the stage.
    virtual std::shared_ptr<const eng::Template> truckTemplate(const TruckData& truck);
    bool dropsTruckPackage(const TruckData& truck) const override;

private:
    void stageTruck(const Player& player, eng::RectTransform* parent);

    bool playerWonPreviousMatch_ = false;
    bool isRematch_ = false;
    float matchDuration_ = 0;
    bool localPlayerWonCoinToss_ = false;
    // Read from the profiles while they exist, for the packages kept.
    int localTruckId_ = -1;
    int opponentTruckId_ = -1;
};

class GameStateResults1p : public GameStateResults {
public:
    static constexpr float kDropHeight = 4000;
    static constexpr float kDropSeconds = 1.2f;

    app::PlayerMode PlayerMode() const override { return app::PlayerMode::SinglePlayer; }

    void awake() override;
    void Initialize() override;

    // Set with the scene.
    eng::RectTransform* playerTruckParent = nullptr;
    eng::SkeletonAnimation* backgroundAnim = nullptr;
    eng::AnimationCurve playerCurve;
    PlayerSpine* localPlayerAvatar = nullptr;

protected:
    bool dropsTruckPackage(const TruckData& truck) const override;

private:
    void playBackground();
};

}  // namespace app
