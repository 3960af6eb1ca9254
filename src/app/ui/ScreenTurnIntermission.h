// The screen between two turns (TURN_INTERMISSION_OPEN). While it is open
// the board takes no input. It announces whose turn comes and counts down
// 3, 2, 1, then hands the turn to the turn cycle
// (PlayerManager::OnTurnIntermissionClose), unless a tutorial step takes
// the hand-over (HandsOverToTutorial).
//
// In a campaign level the banner shows the zone for three seconds instead
// of a countdown, then leaves.
//
// With its look (the shipped screen): on a two-player match's first turn a
// coin is tossed first and lands on the face of the player who starts (the
// local player's win is recorded for the results); then the turn banner
// slides in from the starting side, the countdown runs one step every
// CountdownStepSeconds, and one step after 1 the banner leaves the way it
// came. Without it (a bare screen) the presentation is DisplaySeconds of
// waiting.
//
// Online the presentation's end sends TURN_READY (6000), and the screen
// closes once the other phone's TURN_READY has arrived (at once when the
// other phone has gone away). On the first turn the loading panel says
// "waiting_on_player_message" meanwhile and closes with the screen.
#pragma once

#include <string>

#include "app/data/TUTORIAL_STEP.h"
#include "pw/screens/Screen.h"

namespace eng {
class GameObject;
class Image;
class Label;
}  // namespace eng

namespace app {

class PlayerManager;

class ScreenTurnIntermission : public pw::Screen {
public:
    enum class Phase {
        None,
        CoinToss,
        BannerIn,
        Countdown,
        Objectives,
        BannerOut,
        Waiting,
        Closed
    };

    float DisplaySeconds = 1.5f;
    // The look's timings (template values).
    float CoinTossSeconds = 1.8f;
    float CoinBurstAt = 0.95f;  // the starting player's name shows
    float CoinTextFadeAt = 1.6f;
    float EnterSeconds = 0.35f;
    float LeaveSeconds = 0.3f;
    float CountdownStepSeconds = 0.6f;
    // A campaign level shows its zone instead of counting down.
    static constexpr float kObjectivesSeconds = 3;
    // The tutorial popup begins the turn instead: set at the close when
    // the tutorial's rule asks for a lesson (or beforehand by a caller).
    bool HandsOverToTutorial = false;
    // The rule: the first-match lessons of kingdom 0 (the swipe on the
    // first turn, the recipe on a later one) and the first turn of
    // kingdoms 2 and 4, each only with the local player to move.
    static bool TutorialTakesTurn(TUTORIAL_STEP step, int kingdom, int turnCount,
                                  bool localOwnsTurn);
    // Builds the coin, banner and countdown when the screen wakes.
    bool withLook = false;

    void setPlayerManager(PlayerManager* manager) { manager_ = manager; }

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void Close() override;

    bool closed() const { return closed_; }
    Phase phase() const { return phase_; }
    int countdownShown() const { return timerStepCountdown_; }
    const std::string& turnText() const { return turnText_; }
    // The rows of a campaign level's objectives, each its icon and amount.
    eng::GameObject* objectiveRows() const { return objectives_; }

    static void registerType();

    // The banner's way in: overshoots a little before it settles.
    static float EnterCurve(float p);

private:
    PlayerManager* manager() const;
    void buildLook();
    void beginPresentation();
    void presentationDone();
    void updateLook(float dt);
    void showCountdown();
    void playSound(const char* field, float volume = 1);
    void closeWaiting();
    void SetupInfoFromData();

    PlayerManager* manager_ = nullptr;
    Phase phase_ = Phase::None;
    float shown_ = 0;
    float phaseTime_ = 0;
    int timerStepCountdown_ = 3;
    bool localTurn_ = true;
    bool localWonFlip_ = false;
    bool online_ = false;
    bool readySent_ = false;
    bool otherReady_ = false;
    bool closed_ = false;
    bool waitingShown_ = false;  // the loading panel opened for the first turn
    std::string turnText_;
    eng::Subscription turnStart_;  // online, until closed

    eng::Image* overlay_ = nullptr;
    eng::GameObject* coin_ = nullptr;
    eng::Image* coinFace_ = nullptr;
    eng::Label* nameText_ = nullptr;
    eng::GameObject* banner_ = nullptr;
    eng::Image* bannerBack_ = nullptr;
    eng::Label* playerText_ = nullptr;
    eng::GameObject* countdown_ = nullptr;
    eng::Label* countdownText_ = nullptr;
    eng::GameObject* objectives_ = nullptr;
};

}  // namespace app
