// The screen between two turns (TURN_INTERMISSION_OPEN). While it is open
// the board takes no input. On the match's first turn it records whether
// the local player won the coin toss (begins the match). It closes by
// itself: online once both phones have sent TURN_READY (6000), otherwise
// after DisplaySeconds; closing frees the board and begins the turn
// (PlayerManager::OnTurnIntermissionClose), unless a tutorial step takes
// the hand-over (HandsOverToTutorial).
#pragma once

#include "pw/screens/Screen.h"

namespace app {

class PlayerManager;

class ScreenTurnIntermission : public pw::Screen {
public:
    float DisplaySeconds = 1.5f;
    // The tutorial popup begins the turn instead.
    bool HandsOverToTutorial = false;

    void setPlayerManager(PlayerManager* manager) { manager_ = manager; }

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void Close() override;

    bool closed() const { return closed_; }

    static void registerType();

private:
    PlayerManager* manager() const;
    void unsubscribe();

    PlayerManager* manager_ = nullptr;
    float shown_ = 0;
    bool online_ = false;
    bool otherReady_ = false;
    bool closed_ = false;
    eng::HandlerId readyHandler_ = 0;
};

}  // namespace app
