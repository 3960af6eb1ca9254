// The end of a match: the win and its messages to the other phone, the single-player and two-player
// ends with their analytics and end screen, and the forced end after repeated move time-outs.
#include <string>

#include "app/common/AppState.h"
#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/grid/level/LevelData.h"
#include "app/match/LevelManager.h"
#include "app/match/MatchLeaderboard.h"
#include "app/match/MatchOnline.h"
#include "app/match/MatchStage.h"
#include "app/match/PlayerManager.h"
#include "app/match/ScreenPulse.h"
#include "engine/log.h"
#include "pw/scheduling/SchedulingManager.h"
#include "pw/scheduling/Timer.h"

namespace app {

namespace {

const Grid::LevelData* currentLevel(const LevelManager* levels) {
    return levels ? levels->CurrentLevelData() : nullptr;
}

void stopPulse(ScreenPulse* pulse) {
    if (pulse) pulse->StopPulse();
}

bool reconnecting(const MatchOnline& hub) {
    return hub.OnlineState() == NetworkHubState::OtherRebuilding ||
           hub.OnlineState() == NetworkHubState::OtherReconnecting;
}

}  // namespace

void PlayerManager::TriggerWin() {
    stopPulse(Pulse());
    pw::scheduling::SchedulingManager::Cancel(TIMER_KEY_TIMEOUT_TIME);
    MatchOnline* hub = Online();
    // A phone asking to rejoin learns the match is over, also while the
    // computer plays for it: it would wait for a snapshot that never comes.
    if (hub && reconnecting(*hub)) hub->SendMatchTimeout();
    if (hub && hub->IsActive()) {
        // The owner's phone decides the win; this one waits for its 1003.
        if (!IsTurnOwnerLocal()) return;
        hub->SendMatchEnd();
    }
    OnMatchEnd();
}

void PlayerManager::OnMatchEnd() {
    if (isMatchEnd_) return;
    isMatchEnd_ = true;
    if (!AppState::isSinglePlayerFlow) {
        // The end shows when the likes meter next finishes a fill; with no
        // fill left to come (the 1003 arrived after the last one) it shows now.
        const MatchStage* stage = Stage();
        if (!stage || !stage->LikesFilling()) OnLikeMeterFillFinish();
        return;
    }
    OnGameOver.raise();
    if (view_.showGameOver) view_.showGameOver();
    const Grid::LevelData* level = currentLevel(Levels());
    const int kingdom = level ? level->KingdomId() : 0;
    const int zone = level ? level->ID() : 0;
    auto parameters = [&] {
        return std::vector<platform::AnalyticsParameter>{
            platform::AnalyticsParameter::number("KingdomID", kingdom),
            platform::AnalyticsParameter::number("ZoneID", zone)};
    };
    const platform::EventValues values{{"af_KingdomID", std::to_string(kingdom)},
                                       {"af_ZoneID", std::to_string(zone)}};
    ConstantsApp::LogAnalyticsEvent("1p", "LevelComplete", parameters());
    ConstantsApp::SendAttributionEvent("af_1p_end_match", values);
    UpdateLeaderboard();
    const bool won = local_ && local_->DidWin();
    ConstantsApp::LogAnalyticsEvent("1p", won ? "LevelWon" : "LevelLost", parameters());
    ConstantsApp::SendAttributionEvent(won ? "af_1p_win" : "af_1p_lose", values);
    endScreenAfter(kSinglePlayerEndDelay);
}

void PlayerManager::OnLikeMeterFillFinish() {
    if (!isMatchEnd_ || disableMeterFill_) return;
    stopPulse(Pulse());
    disableMeterFill_ = true;
    fillFinish_.reset();
    OnGameOver.raise();
    if (view_.showGameOver) view_.showGameOver();
    logPvpEnd();
    // A winner's end screen comes from the likes meter's win sequence.
    if (!local_ || !local_->DidWin()) endScreenAfter(kEndScreenDelay);
}

void PlayerManager::TriggerMatchForceEnd() {
    if (MatchOnline* hub = Online(); hub && hub->IsActive() &&
                                     hub->OnlineState() == NetworkHubState::BothConnected &&
                                     turnOwner_ && turnOwner_ != local_) {
        // The owner's phone counts its own time-outs and ends the match
        // with 1003; counting here too could end it on one phone only.
        eng::Log::info("[PlayerManager] The owner's phone decides a forced end");
        return;
    }
    pw::scheduling::SchedulingManager::Cancel(TIMER_KEY_TIMEOUT_TIME);
    MatchOnline* hub = Online();
    if (hub && reconnecting(*hub)) hub->SendMatchTimeout();
    if (hub && hub->IsActive()) {
        // Whoever owns the turn: the other phone must learn the match is over
        // even when its own timers did not run out (the owner's phone may be
        // the one that stopped playing).
        hub->SendMatchEnd();
    }
    OnMatchForceEnd();
}

void PlayerManager::OnMatchForceEnd() {
    // One end sequence per match.
    if (disableMeterFill_) return;
    disableMeterFill_ = true;
    // Marked ended so the board stops and a later 1003 or win changes nothing.
    isMatchEnd_ = true;
    isForcedEnd_ = true;
    OnGameOver.raise();
    if (view_.showGameOver) view_.showGameOver();
    if (!AppState::isSinglePlayerFlow) logPvpEnd();
    if (MatchOnline* hub = Online(); hub && hub->IsActive()) hub->StopSending();
    endScreenAfter(kEndScreenDelay);
}

void PlayerManager::logPvpEnd() {
    ConstantsApp::LogAnalyticsEvent("pvp", "EndMatch");
    ConstantsApp::SendAttributionEvent("af_pvp_end_match", {});
}

void PlayerManager::endScreenAfter(float seconds) {
    pw::Timer::start([] { ConstantsEvent::dispatchFlow(FLOW::END_GAME_OPEN); }, seconds);
}

void PlayerManager::UpdateLeaderboard() {
    const Grid::LevelData* level = currentLevel(Levels());
    MatchLeaderboard::Write(
        MatchLeaderboard::ScoreFor(level ? level->KingdomId() : 0, level ? level->ID() : 0),
        Online());
}

}  // namespace app
