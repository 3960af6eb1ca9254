// ScreenInit's buttons, sign-in answers and prompt answers.
#include "app/common/AppState.h"
#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/startup/ScreenInit.h"
#include "app/ui/ScreenPromptContinue.h"
#include "engine/application.h"
#include "engine/log.h"
#include "engine/world.h"

namespace app {

using State = ScreenInit::InitScreenState;

// --- buttons and events -----------------------------------------------------------

void ScreenInit::OnPlayButtonClick() {
    SetState(State::MinConnectTime);
}

void ScreenInit::OnFacebookConnectButtonClick() {
    SetState(State::FacebookLogin);
}

void ScreenInit::OnClickRetry() {
    // inputLocked is set once the screen starts to leave, and from then on Retry must not begin
    // another attempt.
    if (!inputLocked) SetState(State::MinConnectTime);
}

void ScreenInit::FBLoginSuccess() {
    // Facebook success takes the same path as Play: Login still tries Play Games first, and the
    // Facebook name serves if that fails.
    SetState(State::MinConnectTime);
}

void ScreenInit::FBLoginCancel() {
    SetState(State::Start);
}

void ScreenInit::FBLoginError(const std::string& /*message*/) {
    ScreenPromptContinue::PromptMessage = I18n::GetString("init_facebook_login_error");
    SetState(State::Start);
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_CONTINUE_OPEN);
}

void ScreenInit::OnConfirmPromptYes() {
    // Two prompts share these handlers, and the flags tell them apart. They start as offline true
    // and update false, so Yes means offline play until showUpdateOffer flips both.
    if (confirmAppUpdate && !confirmOffline) {
        if (auto* application = world().service<eng::Application>())
            application->openURL(ConstantsApp::APP_STORE_URL);
        return;
    }
    eng::Log::info("Continue Offline Mode");
    ConstantsApp::OfflineModeEnabled = true;
    // Counts as a connect report, so outside MinConnectTime and ReadyToConnect it leads to the
    // error state.
    OnConnectComplete();
}

void ScreenInit::OnConfirmPromptNo() {
    // Declining the update continues into the app; declining offline play shows the error panel.
    if (confirmAppUpdate && !confirmOffline)
        DoFlowToApp();
    else
        SetState(State::Error);
}

void ScreenInit::OnReconnectWithAI() {
    eng::Log::info("Reconnecting with AI replacement");
    AppState::ReconnectUsingAI = true;
    inputLocked = true;
    primeToClose();
    ConstantsEvent::dispatchFlow(FLOW::REJOIN_MATCH_OPEN);
}

void ScreenInit::OnContinueToAppNoUpdate() {
    DoFlowToApp();
}

void ScreenInit::OnContinueOfflineModeNo() {
    SetState(State::Error);
}

}  // namespace app
