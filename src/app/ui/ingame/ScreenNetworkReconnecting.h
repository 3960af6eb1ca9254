// The reconnecting screen (NETWORK_RECONNECTING_OPEN replaces every open
// screen with it and unloads the match): a spinner that turns for as long
// as the screen is open and a button back to the hub. Once primed to close
// or locked, and after its first click, the button does nothing.
#pragma once

#include "pw/screens/Screen.h"

namespace eng {
class GameObject;
}

namespace app {

class ScreenNetworkReconnecting : public pw::Screen {
public:
    static constexpr const char* TIMER_KEY_SPIN = "timer-key-spin-reconnecting";
    static constexpr float SPIN_TIME = 3;
    static constexpr float SPIN_ANGLE = 500;  // degrees a second

    eng::GameObject* spinner = nullptr;  // turns about the screen axis

    void start() override;
    void onDestroy() override;

    void OnClickReturnToHub();
    void CancelTimers();
    void PrimeToClose();
    void LockInput() { inputLocked_ = true; }
    bool inputLocked() const { return inputLocked_; }

    static void registerType();

private:
    void turn();

    bool inputLocked_ = false;
};

}  // namespace app
