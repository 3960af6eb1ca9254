/*
 * Runs the wait on two flags: start() arms one timer and sends the join, update() polls the hub
 * for a failed join, and the first way out sets done_ so that the later ones return at once. Both
 * kinds of wait share one timer key, which lets Close() and onDestroy() cancel whichever was
 * armed.
 */
#include "app/ui/ingame/ScreenRejoinMatch.h"

#include "app/common/AppState.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/network/GameServer.h"
#include "app/network/MatchTransport.h"
#include "app/network/Matchmaker.h"
#include "app/network/NetworkHub.h"
#include "app/ui/TemplateRefs.h"
#include "engine/log.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/scheduling/Scheduling.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

void ScreenRejoinMatch::start() {
    showMessage(I18n::GetString(kMessageKey));
    if (AppState::ReconnectUsingAI) {
        auto timer =
            pw::scheduling::Timer::Schedule(kComputerDelay, TIMER_KEY_REMATCH_TIMEOUT,
                                            pw::scheduling::ScheduleType::RemoveWhenFinished);
        if (timer) timer->Then([] { ConstantsEvent::dispatchFlow(FLOW::RECONNECT_TO_GAMEPLAY); });
        // waiting_ stays false on this path, so update() does not look at the hub and a missing
        // match cannot end the wait.
        return;
    }
    NetworkHub* hub = world().service<NetworkHub>();
    if (!hub || !hub->HoldsMatch() || !hub->Match()) {
        toMainHub();
        return;
    }
    auto timer = pw::scheduling::Timer::Schedule(REMATCH_TIMEOUT, TIMER_KEY_REMATCH_TIMEOUT,
                                                 pw::scheduling::ScheduleType::RemoveWhenFinished);
    // The callback holds a plain this, so Close() and onDestroy() must both go on cancelling the
    // timer by its key.
    if (timer) timer->Then([this] { OnRejoinTimeout(); });
    // Set before the join is sent; from here on update() takes a hub that holds no match and is
    // Disconnected for a failed join.
    waiting_ = true;
    // A rejoinMatch function set on the hub takes the place of the matchmaker call; both get the
    // same match id.
    if (hub->rejoinMatch)
        hub->rejoinMatch(hub->Match()->matchId);
    else
        GameServer::Matchmaker().RejoinMatch(hub->Match()->matchId);
}

void ScreenRejoinMatch::update() {
    MessagePrompt::update();
    if (!waiting_ || done_) return;
    const NetworkHub* hub = world().service<NetworkHub>();
    // The join failed or found the match empty: nothing to wait for. (Once
    // the hub has asked for the snapshot, its own leave opens the hub.)
    if (!hub || (!hub->HoldsMatch() && hub->State == NetworkHubState::Disconnected)) toMainHub();
}

void ScreenRejoinMatch::OnRejoinTimeout() {
    if (done_) return;
    // Set first, so that a hub which lets go of the match below cannot make update() open the main
    // hub as well.
    done_ = true;
    waiting_ = false;
    NetworkHub* hub = world().service<NetworkHub>();
    if (hub && hub->Transport()) hub->Transport()->stopMatchmaking([] {});
    if (AppState::FullStateData) {
        eng::Log::info("[ScreenRejoinMatch] No answer from the other phone; the computer plays it");
        AppState::ReconnectUsingAI = true;
        ConstantsEvent::dispatchFlow(FLOW::RECONNECT_TO_GAMEPLAY);
        return;
    }
    eng::Log::info("[ScreenRejoinMatch] No snapshot came; the match is left");
    if (hub)
        hub->LeaveMatch();
    else
        ConstantsEvent::dispatchFlow(FLOW::MAIN_HUB_OPEN);
}

void ScreenRejoinMatch::toMainHub() {
    if (done_) return;
    done_ = true;
    waiting_ = false;
    ConstantsEvent::dispatchFlow(FLOW::MAIN_HUB_OPEN);
}

void ScreenRejoinMatch::Close() {
    pw::scheduling::SchedulingManager::Cancel(TIMER_KEY_REMATCH_TIMEOUT);
    // Updates that still come while the prompt closes must not start a flow of their own.
    done_ = true;
    MessagePrompt::Close();
}

void ScreenRejoinMatch::onDestroy() {
    pw::scheduling::SchedulingManager::Cancel(TIMER_KEY_REMATCH_TIMEOUT);
    MessagePrompt::onDestroy();
}

void ScreenRejoinMatch::registerType() {
    pw::ScreenTypes::add<ScreenRejoinMatch>(
        "ScreenRejoinMatch",
        [](ScreenRejoinMatch& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "clickWall", s.clickWall);
            bindRef(ctx, f, "tray", s.trayGO);
            bindRef(ctx, f, "loadingText", s.promptText);
        });
}

}  // namespace app
