// The search screen between the hub and an online match. It decides whether
// the player meets a person or the computer (offline mode, the remote share
// of computer matches, the kingdom tutorials of kingdoms 0, 2 and 4), runs
// the matchmaker with a fall-back to the computer after the remote time-out,
// makes both match players, takes the match's sauce and hands the two
// players to the gameplay scene through LocalPlayer and OtherPlayer. While it
// searches a reel of profile pictures spins; when the match starts the reel
// lands on the opponent's picture and the versus screen follows.
//
// inputLocked is set from the moment a search ends, a match is found or the
// screen is left; the four click handlers do nothing while it is set. A step
// that resumes after a wait once the screen has gone does nothing more.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/match/Player.h"
#include "pw/screens/Screen.h"

namespace eng {
class GameObject;
class Label;
}  // namespace eng

namespace app {

class ProfileSpinner;

class ScreenPvpMatchmaking : public pw::Screen {
public:
    static constexpr const char* TIMER_KEY_FIND_AI = "find-ai";
    static constexpr float FIND_AI_MIN = 2.0f;
    static constexpr const char* TIMER_KEY_AI = "timer-key-ai-ScreenPvpMatchmaking";
    static constexpr const char* kSelectText = "Select 'Find AI' or 'Find Player'.";
    static constexpr const char* kSearchingText = "Searching for a match.";

    // The two players of the coming match; cleared at creation, set when it starts.
    static inline PlayerPtr LocalPlayer;
    static inline PlayerPtr OtherPlayer;
    // Sauce taken when the match starts.
    static inline int matchCost = 0;
    // The draw from 0 to 99 against the remote computer-match share ("def" when unset).
    static inline std::function<int()> drawPercent;

    // Template references.
    eng::Label* messageText = nullptr;
    eng::GameObject* backButton = nullptr;
    eng::GameObject* errorButton = nullptr;  // "trouble connecting?": to the connect-fail screen
    eng::GameObject* sauceCont = nullptr;
    eng::Label* sauceText = nullptr;
    eng::GameObject* titleText = nullptr;
    eng::GameObject* opponentCont = nullptr;
    ProfileSpinner* spinner = nullptr;
    eng::GameObject* playerTruckParent = nullptr;  // where the player's truck drives

    void awake() override;
    void start() override;
    void onDestroy() override;

    void OnClickFindPlayer();
    void OnClickFindAI();
    void OnClickBack();
    void OnClickError();
    void HandleOnMatchStart();
    void HandleOnMatchmakerMatched();
    void HandleServerMatchEnd();
    void CancelTimers();

    bool InputLocked() const { return inputLocked_; }

    static void registerType();

private:
    static constexpr const char* kLeaveTimerKey = "search-screen-leave";
    static constexpr float kLeaveDelay = 0.75f;
    static constexpr float kLeaveSeconds = 0.35f;
    void slideAway(eng::GameObject* object, float dy);
    void scheduleComputerMatch();
    void finishStart();
    void setMessage(const std::string& text);
    std::function<void()> ifAlive(std::function<void()> step);

    bool inputLocked_ = false;
    bool starting_ = false;
    eng::Subscription serverEnd_;  // from a match found until it starts or the server ends it
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace app
