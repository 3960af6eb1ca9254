/*
 * Sets up the start-up screen and moves it between states. SetState shows and hides the parts for
 * a state and, for the connect and load phases, schedules a minimum-time timer and then starts the
 * work. Timer and work report to the same completion step, so the first to finish moves to a
 * waiting state and the second to the next phase. Because of that counting, a stale report would
 * push the screen on too early; attempt_ numbers the connect phases, and ifCurrent drops reports
 * that carry an older number.
 */
#include "app/startup/ScreenInit.h"
#include "app/ui/OptionalParts.h"

#include "app/common/ActionQueue.h"
#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/common/VersionCheck.h"
#include "app/data/Database.h"
#include "app/network/FacebookAccount.h"
#include "app/network/GameServer.h"
#include "app/network/GooglePlayAccount.h"
#include "app/network/NetworkHub.h"
#include "app/shell/Main.h"
#include "app/ui/ScreenPromptConfirm.h"
#include "app/ui/ScreenPromptContinue.h"
#include "app/ui/TemplateRefs.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "pw/scheduling/Scheduling.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

namespace {

using State = ScreenInit::InitScreenState;
namespace sched = pw::scheduling;

}  // namespace

const char* ScreenInit::stateName(InitScreenState state) {
    switch (state) {
        case State::None:
            return "None";
        case State::Start:
            return "Start";
        case State::MinConnectTime:
            return "MinConnectTime";
        case State::ReadyToConnect:
            return "ReadyToConnect";
        case State::MinLoadTime:
            return "MinLoadTime";
        case State::ReadyToLoad:
            return "ReadyToLoad";
        case State::FacebookLogin:
            return "FacebookLogin";
        case State::ErrorTriggered:
            return "ErrorTriggered";
        case State::Error:
            return "Error";
    }
    return "Unknown";
}

bool ScreenInit::DoesApplicationNeedUpdate() const {
    const RemoteSettingsData* remote = Database::RemoteSettingsData();
    // Until remote settings are available no update is asked for, so the flow into the app is not
    // held up.
    if (!remote) return false;
    const auto* application = world().service<eng::Application>();
    const std::string_view local =
        application ? application->version() : eng::Application::kVersion;
    return isVersionBelow(local, remote->AndroidAppUpdatePassive());
}

// --- lifecycle ------------------------------------------------------------------

void ScreenInit::awake() {
    // Not the base step: the start-up screen leaves hub input and the back key alone.
    listen();
    // This flag is class-wide, so a value left from before this screen was created would otherwise
    // carry over.
    Main::ReconnectUsingAI = false;
    aiReplacementTimerStarted = false;
    // A client that is already set is kept; the one from Main's services is filled in just when
    // there is none.
    if (!GameServer::Client())
        if (Main* main = world().findComponent<Main>())
            GameServer::setClient(main->services().gameServer);
    const auto* application = world().service<eng::Application>();
    // The height is tested before the division, so a zero height skips the resize.
    if (application && logo && logo->rectTransform() && application->screenHeight() > 0 &&
        application->screenWidth() / application->screenHeight() <= 0)
        logo->rectTransform()->setSizeDelta({900, 900});
}

void ScreenInit::start() {
    pw::Screen::start();
    // OpenToState is class-wide and decides where the screen begins: Start shows the buttons,
    // while MinConnectTime goes straight to connecting.
    SetState(OpenToState);
}

// Nor the base step here: this screen never blocked the hub.
void ScreenInit::onDestroy() {}

// Called from awake, ahead of the first SetState in start, so an answer raised from inside a login
// call already has its handler.
void ScreenInit::listen() {
    subscribe(GooglePlayAccount::LoggedIn, this, &ScreenInit::OnLoggedIn);
    subscribe(GooglePlayAccount::Error, this, &ScreenInit::OnLoginError);
    subscribe(FacebookAccount::LoggedIn, this, &ScreenInit::FBLoginSuccess);
    subscribe(FacebookAccount::Cancelled, this, &ScreenInit::FBLoginCancel);
    subscribe(FacebookAccount::Error, this, &ScreenInit::FBLoginError);
    subscribe(ScreenPromptConfirm::OnConfirmAction, this, &ScreenInit::OnConfirmPromptYes);
    subscribe(ScreenPromptConfirm::OnCloseAction, this, &ScreenInit::OnConfirmPromptNo);
}

void ScreenInit::onApplicationFocus(bool focus) {
    NetworkHub* hub = world().service<NetworkHub>();
    // Regaining focus with a match held restarts the connect phase from whatever state the screen
    // is in. Once primeToClose has set inputLocked the screen is on its way out, and focus no
    // longer restarts it.
    if (focus && hub && hub->HoldsMatch() && !inputLocked) SetState(State::MinConnectTime);
}

void ScreenInit::ifCurrent(const eng::Ref<ScreenInit>& self, int attempt,
                           const std::function<void(ScreenInit&)>& step) {
    ScreenInit* screen = self.get();
    if (!screen) return;
    // If attempt 1's timer fires after attempt_ has become 2, it is dropped here. Let through, it
    // would count as one of the two reports attempt 2 waits for and cut its minimum time short.
    if (screen->attempt_ != attempt) {
        eng::Log::info("[ScreenInit] An answer of an earlier attempt is dropped");
        return;
    }
    step(*screen);
}

void ScreenInit::post(eng::Ref<ScreenInit> self, int attempt,
                      std::function<void(ScreenInit&)> step) {
    // The attempt is compared when the queued call runs, not when it is posted, so a restart that
    // happens in between still drops the answer.
    auto run = [self, attempt, step = std::move(step)] { ifCurrent(self, attempt, step); };
    if (ActionQueue* queue = ActionQueue::Instance()) {
        queue->Enqueue(std::move(run));
    } else {
        eng::Log::warning("[ScreenInit] No action queue; the answer is handled at once");
        run();
    }
}

// --- states -----------------------------------------------------------------------

void ScreenInit::SetState(InitScreenState state) {
    // Stored before the switch because Login or Load may report back before returning, and the
    // completion steps decide by this value.
    initScreenState = state;
    eng::Ref<ScreenInit> self(this);
    switch (state) {
        case State::Start:
            setActive(mainContainer, true);
            setActive(errorContainer, false);
            setActive(LoaderWidgetBG, false);
            setActive(PlayButton, true);
            showStartButtons();
            break;
        case State::MinConnectTime:
            // Raised before the timer is scheduled and Login is called, so both belong to the new
            // attempt.
            ++attempt_;
            setActive(mainContainer, true);
            setActive(errorContainer, false);
            setActive(PlayButton, false);
            setActive(ConnectFBButton, false);
            setActive(LoaderWidgetBG, true);
            // A restart reuses the key, so the timer left from the previous attempt is cancelled
            // and the new one runs its full second.
            sched::SchedulingManager::Cancel(TIMER_KEY_CONNECT_MIN_TIME);
            sched::Timer::Schedule(CONNECT_TIME_MIN, TIMER_KEY_CONNECT_MIN_TIME,
                                   sched::ScheduleType::RemoveWhenFinished)
                ->Then([self, attempt = attempt_] {
                    ifCurrent(self, attempt, [](ScreenInit& s) { s.OnConnectComplete(); });
                });
            Login();
            break;
        case State::MinLoadTime:
            // attempt_ is not raised here: loading belongs to the attempt that connected, and a
            // restarted connect phase makes its answers stale too.
            sched::SchedulingManager::Cancel(TIMER_KEY_LOAD_MIN_TIME);
            sched::Timer::Schedule(LOAD_TIME_MIN, TIMER_KEY_LOAD_MIN_TIME,
                                   sched::ScheduleType::RemoveWhenFinished)
                ->Then([self, attempt = attempt_] {
                    ifCurrent(self, attempt, [](ScreenInit& s) { s.OnLoadComplete(); });
                });
            Load();
            break;
        case State::FacebookLogin:
            // There is no minimum timer in this state. The FBLogin handlers lead out of it, to
            // MinConnectTime on success or back to Start on cancel or error.
            FacebookAccount::Login();
            setActive(PlayButton, false);
            setActive(ConnectFBButton, false);
            setActive(LoaderWidgetBG, true);
            break;
        case State::Error:
            setActive(mainContainer, false);
            setActive(errorContainer, true);
            break;
        // ReadyToConnect, ReadyToLoad and ErrorTriggered land here: they record which report has
        // arrived and leave the display as it is.
        default:
            break;
    }
}

void ScreenInit::showStartButtons() {
    if (!FacebookAccount::IsLoggedIn()) {
        setActive(ConnectFBButton, true);
        return;
    }
    setActive(ConnectFBButton, false);
    if (!PlayButton) return;
    if (eng::RectTransform* rect = PlayButton->rectTransform()) {
        // With the Facebook button hidden, Play moves to the centre of its parent: both anchors at
        // one half and no offset.
        rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->setAnchoredPosition({0, 0});
    }
}

// These are class-wide and outlive a screen, so one test's loaders or opening state would reach
// the next. Fields of existing screens are not touched.
void ScreenInit::resetForTests() {
    OpenToState = InitScreenState::Start;
    LoadInitAvatarResources = nullptr;
    LoadSaves = nullptr;
}

void ScreenInit::registerType() {
    pw::ScreenTypes::add<ScreenInit>(
        "ScreenInit", [](ScreenInit& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "mainContainer", s.mainContainer);
            bindRef(ctx, f, "errorContainer", s.errorContainer);
            bindRef(ctx, f, "playButton", s.PlayButton);
            bindRef(ctx, f, "connectFBButton", s.ConnectFBButton);
            bindRef(ctx, f, "loaderWidget", s.LoaderWidgetBG);
            bindRef(ctx, f, "logo", s.logo);
            ScreenInit* self = &s;
            wireClick(ctx, f, "playButton", [self] { self->OnPlayButtonClick(); });
            wireClick(ctx, f, "connectFBButton", [self] { self->OnFacebookConnectButtonClick(); });
            wireClick(ctx, f, "retryButton", [self] { self->OnClickRetry(); });
        });
}

}  // namespace app
