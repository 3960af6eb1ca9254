// The start-up screen: Play or Connect with Facebook, then the connect
// phase (Play Games sign-in, the Facebook identity as fallback, a fresh
// game-server session; offline mode when none of it works), the load phase
// (the save records), the update offer when the remote settings ask for a
// newer version, and last the rejoin of a running online match or the way
// into the hub. Each phase lasts at least a second (scheduled timers on game
// time); the phase moves on when both its timer and its work are done, and
// an answer in a state that does not expect it shows the error panel, whose
// Retry starts the connect phase again.
//
// Its creation step replaces the base screen's: it neither blocks hub input
// nor hears the back key. Answers of the session and load tasks reach it
// through the main-thread action queue; an answer for a screen that is gone
// is dropped, and so is one of an earlier attempt (gaining focus mid-phase
// starts a new sign-in and load: the old attempt's late answers and timers
// must not move the new one on).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/common/StartupState.h"
#include "engine/async_op.h"
#include "engine/object.h"
#include "pw/screens/Screen.h"

namespace eng {
class GameObject;
}  // namespace eng

namespace app {

class ScreenInit : public pw::Screen {
public:
    using InitScreenState = app::InitScreenState;
    static const char* stateName(InitScreenState state);

    static constexpr const char* TIMER_KEY_CONNECT_MIN_TIME = "connect-min-time";
    static constexpr float CONNECT_TIME_MIN = 1.0f;
    static constexpr const char* TIMER_KEY_LOAD_MIN_TIME = "load-min-time";
    static constexpr float LOAD_TIME_MIN = 1.0f;
    static constexpr const char* TIMER_KEY_SPINNER = "loading-screen-spinner";
    static constexpr const char* TIMER_KEY_AI_REPLACE_TIME = "ai-replace-time";

    // The state the next start-up screen begins in (StartupState's).
    static inline InitScreenState& OpenToState = StartupState::OpenToState;
    // Loads the avatar resources the hub needs first; set by the avatar code.
    static inline std::function<void()> LoadInitAvatarResources;
    // Loads the save records; unset: the world's database loads them.
    static inline std::function<eng::AsyncOp()> LoadSaves;

    // The remote settings' passive update version is above ours (VersionCheck.h).
    bool DoesApplicationNeedUpdate() const;

    // --- set by the template ---
    eng::GameObject* mainContainer = nullptr;
    eng::GameObject* errorContainer = nullptr;
    eng::GameObject* PlayButton = nullptr;
    eng::GameObject* ConnectFBButton = nullptr;
    eng::GameObject* LoaderWidgetBG = nullptr;
    eng::GameObject* logo = nullptr;  // sized 900 x 900 on a portrait screen

    InitScreenState initScreenState = InitScreenState::None;
    bool inputLocked = false;
    bool aiReplacementTimerStarted = false;
    bool confirmOffline = true;
    bool confirmAppUpdate = false;

    void SetState(InitScreenState state);

    // Buttons and events.
    void OnPlayButtonClick();
    void OnFacebookConnectButtonClick();
    void OnClickRetry();
    void FBLoginSuccess();
    void FBLoginCancel();
    void FBLoginError(const std::string& message);
    void OnLoggedIn(const std::string& idToken);
    void OnLoginError(const std::string& message);
    void OnConfirmPromptYes();
    void OnConfirmPromptNo();
    void OnReconnectWithAI();
    void OnContinueToAppNoUpdate();
    void OnContinueOfflineModeNo();

    // Phase steps, also reached by the timers and the posted answers.
    void OnConnectComplete();
    void OnLoadComplete();

    void awake() override;
    void start() override;
    void onDestroy() override;
    void onApplicationFocus(bool focus) override;

    static void registerType();
    // Class-wide state back to its start values.
    static void resetForTests();

private:
    void Login();
    void BeginSession();
    void Load();
    void onLoadFailed(const std::string& message);
    void primeToClose();
    void fillCompletedTutorials();
    void showUpdateOffer();
    void DoFlowToApp();
    void showStartButtons();
    // Onto the main-thread action queue; dropped when the screen is gone by
    // then or has started another attempt since `attempt`.
    static void post(eng::Ref<ScreenInit> self, int attempt, std::function<void(ScreenInit&)> step);
    // `step` when the screen is still on attempt `attempt`.
    static void ifCurrent(const eng::Ref<ScreenInit>& self, int attempt,
                          const std::function<void(ScreenInit&)>& step);
    void listen();

    // Counts the starts of the connect phase.
    int attempt_ = 0;
    // A Play Games sign-in was asked for and has not answered yet.
    bool awaitingSignIn_ = false;
};

}  // namespace app
