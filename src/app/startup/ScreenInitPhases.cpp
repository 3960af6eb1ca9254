// ScreenInit's connect and load phases and the way out of the screen.
#include <utility>

#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/data/Database.h"
#include "app/network/FacebookAccount.h"
#include "app/network/GameServer.h"
#include "app/network/GooglePlayAccount.h"
#include "app/network/NetworkHub.h"
#include "app/startup/ScreenInit.h"
#include "app/ui/ScreenPromptConfirm.h"
#include "engine/log.h"
#include "engine/world.h"
#include "pw/scheduling/SchedulingManager.h"
#include "pw/sound/SoundManager.h"

namespace app {

namespace {

using State = ScreenInit::InitScreenState;

constexpr float kMusicFadeOut = 1.0f;

// Runs `fn` when the operation completes, at once when it already has.
void whenDone(const eng::AsyncOp& op, std::function<void(const eng::AsyncOperation&)> fn) {
    if (op->isDone()) {
        fn(*op);
        return;
    }
    op->completed.add([fn = std::move(fn)](eng::AsyncOperation& done) { fn(done); });
}

std::vector<platform::AnalyticsParameter> errorMessage(const std::string& message) {
    // An empty message gives an event without parameters, not one with a blank error_message.
    if (message.empty()) return {};
    return {platform::AnalyticsParameter::text("error_message", message)};
}

}  // namespace

// --- connect phase ----------------------------------------------------------------

void ScreenInit::Login() {
    if (FacebookAccount::IsLoggedIn()) FacebookAccount::UpdateUserNameAndImage(true);
    eng::Log::info("Login");
    // A provisional name: a Play Games or Facebook sign-in replaces it, and it stays when neither
    // works.
    GameServer::PublicName = I18n::GetString("default_player_name") + "0";
    // Set before the call, since an answer raised inside Login would otherwise be ignored by the
    // handlers.
    awaitingSignIn_ = true;
    GooglePlayAccount::Login();
}

void ScreenInit::OnLoggedIn(const std::string& /*idToken*/) {
    // A second answer (of a sign-in asked for by an earlier attempt) would
    // start a second session for this one.
    if (!awaitingSignIn_) return;
    awaitingSignIn_ = false;
    GameServer::PublicName = GooglePlayAccount::UserName();
    BeginSession();
}

void ScreenInit::OnLoginError(const std::string& message) {
    if (!awaitingSignIn_) return;
    awaitingSignIn_ = false;
    ConstantsApp::LogAnalyticsEvent("network", "NetworkLoginFailed", errorMessage(message));
    // A failed Play Games sign-in still opens a session under the Facebook name if there is one.
    // Without it the connect work counts as done in offline mode.
    if (FacebookAccount::IsLoggedIn()) {
        GameServer::PublicName = FacebookAccount::PlayerName;
        BeginSession();
        return;
    }
    ConstantsApp::OfflineModeEnabled = true;
    OnConnectComplete();
}

void ScreenInit::BeginSession() {
    eng::Log::info("[BeginSession]");
    eng::Ref<ScreenInit> self(this);
    // Copied now because attempt_ may have moved on by the time the session answers.
    const int attempt = attempt_;
    whenDone(GameServer::BeginSession(), [self, attempt](const eng::AsyncOperation& op) {
        if (!op.failed()) {
            post(self, attempt, [](ScreenInit& s) { s.OnConnectComplete(); });
            return;
        }
        // A failed session also completes the phase. Offline mode is switched on inside the posted
        // step, so a dropped answer from an older attempt leaves that class-wide flag alone.
        post(self, attempt, [](ScreenInit& s) {
            ConstantsApp::OfflineModeEnabled = true;
            s.OnConnectComplete();
        });
    });
}

// Expected twice per attempt, from the timer and from the work, in either order: the first call
// goes from MinConnectTime to ReadyToConnect, the second on to MinLoadTime. A further call finds
// neither state and ends in Error.
void ScreenInit::OnConnectComplete() {
    eng::Log::info(stateName(initScreenState));
    if (initScreenState == State::MinConnectTime)
        SetState(State::ReadyToConnect);
    else if (initScreenState == State::ReadyToConnect)
        SetState(State::MinLoadTime);
    else
        SetState(State::Error);
}

// --- load phase -------------------------------------------------------------------

void ScreenInit::Load() {
    eng::AsyncOp loading;
    if (LoadSaves)
        loading = LoadSaves();
    else if (Database* database = world().service<Database>())
        loading = database->Load();
    // A null operation would never answer, so it is reported as a failure at once.
    if (!loading) {
        onLoadFailed("no database");
        return;
    }
    eng::Ref<ScreenInit> self(this);
    const int attempt = attempt_;
    whenDone(loading, [self, attempt](const eng::AsyncOperation& op) {
        if (!op.failed()) {
            // Avatar resources are loaded before the completion step, because that step may
            // already open the hub.
            post(self, attempt, [](ScreenInit& s) {
                if (LoadInitAvatarResources) LoadInitAvatarResources();
                s.OnLoadComplete();
            });
            return;
        }
        // The text is copied out because the posted step can run after this callback has returned.
        const std::string message = op.error();
        post(self, attempt, [message](ScreenInit& s) { s.onLoadFailed(message); });
    });
}

void ScreenInit::onLoadFailed(const std::string& message) {
    // No stack traces here: the second part stays empty.
    eng::Log::warning("Exception: " + message + "\n");
    ConstantsApp::LogAnalyticsEvent("network", "DatabaseLoadFailed", errorMessage(message));
    // In MinLoadTime the timer is still running, so the failure waits in ErrorTriggered; when the
    // timer calls OnLoadComplete, that state leads to Error. In ReadyToLoad the timer has already
    // fired and the panel shows at once. Other states are left unchanged.
    if (initScreenState == State::MinLoadTime)
        SetState(State::ErrorTriggered);
    else if (initScreenState == State::ReadyToLoad)
        SetState(State::Error);
}

void ScreenInit::OnLoadComplete() {
    eng::Log::info("Load Complete");
    if (initScreenState == State::MinLoadTime) {
        SetState(State::ReadyToLoad);
        return;
    }
    if (initScreenState != State::ReadyToLoad) {
        SetState(State::Error);
        return;
    }
    // Locks input before the update prompt can open, so regaining focus behind it does not restart
    // the connect phase.
    primeToClose();
    fillCompletedTutorials();
    if (DoesApplicationNeedUpdate())
        showUpdateOffer();
    else
        DoFlowToApp();
}

// --- leaving ----------------------------------------------------------------------

void ScreenInit::primeToClose() {
    inputLocked = true;
    for (const char* id : {TIMER_KEY_SPINNER, TIMER_KEY_CONNECT_MIN_TIME, TIMER_KEY_LOAD_MIN_TIME,
                           TIMER_KEY_AI_REPLACE_TIME})
        pw::scheduling::SchedulingManager::Cancel(id);
}

void ScreenInit::fillCompletedTutorials() {
    Save::PlayerData* player = Database::PlayerData();
    // A list that already has entries is left as it is; this fills in saves that hold just the
    // current step.
    if (!player || !player->TutorialsCompleted().empty()) return;
    std::vector<TUTORIAL_STEP> steps;
    // The current step itself is not included: a saved step of 3 marks 0, 1 and 2 as completed,
    // and a saved step of 0 writes nothing.
    for (int step = 0; step < static_cast<int>(player->TutorialStep()); ++step)
        steps.push_back(static_cast<TUTORIAL_STEP>(step));
    if (!steps.empty()) player->setTutorialsCompleted(std::move(steps));
}

void ScreenInit::showUpdateOffer() {
    // From here the shared prompt handlers treat Yes as opening the store and No as going on into
    // the app.
    confirmOffline = false;
    confirmAppUpdate = true;
    ScreenPromptConfirm::PromptMessage = I18n::GetString("version_update_passive");
    ScreenPromptConfirm::OverrideConfirmText = I18n::GetString("version_app_store");
    ScreenPromptConfirm::OverrideCancelText = I18n::GetString("prompt_continue");
    // Yes opens the store without leaving this screen, so the prompt has to remain for the player
    // to continue from.
    ScreenPromptConfirm::ShouldCloseOnConfirm = false;
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_CONFIRM_OPEN);
}

void ScreenInit::DoFlowToApp() {
    NetworkHub* hub = world().service<NetworkHub>();
    // A held match takes priority over the hub, and on this path the music is not faded or stopped
    // here.
    if (hub && hub->HoldsMatch()) {
        ConstantsEvent::dispatchFlow(FLOW::REJOIN_MATCH_OPEN);
        return;
    }
    pw::MusicController& music = pw::SoundManager::musicController();
    // StopAll is passed as the fade's callback; calling it directly here would cut the fade off.
    music.FadeVolume(0, kMusicFadeOut, [] { pw::SoundManager::musicController().StopAll(); });
    ConstantsEvent::dispatchFlow(FLOW::MAIN_HUB_OPEN, GameStateEnum::Init);
}

}  // namespace app
