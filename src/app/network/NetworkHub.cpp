/*
 * Keeps this phone's side of a two-player online match: the joined match and its role, the
 * outgoing messages, and the rule for when a turn may start. A send becomes JSON, passes through
 * SendMatchState, which numbers it, and leaves through sendRaw, while PumpFrames repeats what is
 * unacknowledged and hands on what was received. The connection state and the ready count decide a
 * turn start together, so setState and setPlayersReady both end in applyReadyRule. The match is
 * also kept in preferences while both phones are connected, and awake takes it up again after a
 * restart.
 */
#include "app/network/NetworkHub.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>

#include "app/common/ActionQueue.h"
#include "app/common/AppState.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/GameStateEnum.h"
#include "app/data/Database.h"
#include "app/match/MatchContext.h"
#include "app/match/PlayerManager.h"
#include "app/network/GameServer.h"
#include "app/network/MatchTransport.h"
#include "engine/json/record.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/world.h"

namespace app {

namespace {

// What a restarted phone needs to rejoin its match.
struct HeldMatchRecord {
    std::string matchId;
    // Wall-clock seconds, because a steady clock's reading cannot be compared across a restart of
    // the device.
    std::int64_t savedAt = 0;
    bool isHost = false;
    std::string opponentUserID;
    app::RemoteGameplayData remoteGameplayData;
    ENG_FIELDS(matchId, savedAt, isHost, opponentUserID, remoteGameplayData)
};

const app::RemoteGameplayData& localRemoteGameplayData() {
    return MatchOnline::LocalTuning();
}

}  // namespace

const char* NetworkHubStateName(NetworkHubState state) {
    switch (state) {
        case NetworkHubState::Idle:
            return "Idle";
        case NetworkHubState::BothConnected:
            return "BothConnected";
        case NetworkHubState::OtherDisconnected:
            return "OtherDisconnected";
        case NetworkHubState::OtherReconnecting:
            return "OtherReconnecting";
        case NetworkHubState::OtherRebuilding:
            return "OtherRebuilding";
        case NetworkHubState::Disconnected:
            return "Disconnected";
        case NetworkHubState::Reconnecting:
            return "Reconnecting";
        case NetworkHubState::Rebuilding:
            return "Rebuilding";
    }
    // Reached only by a value that matches none of the cases above, such as one cast from an
    // integer.
    return "Unknown";
}

NetworkHub::~NetworkHub() {
    // Also at teardown without a destruction step: no handler outlives it.
    setTransport(nullptr);
    // Harmless after onDestroy has already run: each registration is given up only while it still
    // points at this hub.
    leaveWorld();
}

// A second hub stops at the error and registers nothing, so the first one stays the instance and
// keeps its place in the world.
void NetworkHub::awake() {
    if (instance_ && instance_ != this) {
        eng::Log::error("Creating a new instance of NetworkHub when an instance already exists!");
        return;
    }
    instance_ = this;
    // The screens, the shell and the match reach the hub through its world.
    world().setService<NetworkHub>(this);
    world().setService<MatchOnline>(this);
    // A match that ended (or was left) is not rejoined after a restart.
    subscribe(PlayerManager::OnGameOver, [this] { rememberMatch(false); });
    // Comes last because restoring raises OnStateChanged, and whoever handles it may look the hub
    // up through the world.
    restoreMatch();
}

void NetworkHub::onDestroy() {
    setTransport(nullptr);
    leaveWorld();
}

void NetworkHub::leaveWorld() {
    if (world().service<NetworkHub>() == this) world().setService<NetworkHub>(nullptr);
    if (world().service<MatchOnline>() == this) world().setService<MatchOnline>(nullptr);
    if (instance_ == this) instance_ = nullptr;
}

// True only sets the flag. False also drops the match itself, since HoldsMatch reports true while
// either is present, and from then on SendMatchState has no match to send to.
void NetworkHub::setHoldsMatch(bool holds) {
    holdsMatch_ = holds;
    if (holds) return;
    match_.reset();
    rememberMatch(false);
}

// Asking to remember without a match, or with an empty match id, takes the forgetting branch, so a
// stale record is removed rather than kept.
void NetworkHub::rememberMatch(bool running) {
    eng::Preferences* prefs = world().service<eng::Preferences>();
    if (!prefs) return;
    if (running && match_ && !match_->matchId.empty()) {
        HeldMatchRecord record;
        record.matchId = match_->matchId;
        record.savedAt = static_cast<std::int64_t>(std::time(nullptr));
        record.isHost = IsHost();
        record.opponentUserID = opponentUserId_;
        record.remoteGameplayData = hostData_;
        prefs->setString(kRejoinMatchKey, eng::toJson(record));
    } else {
        // Nothing stored means nothing to delete, which spares a needless save of the preferences.
        if (!prefs->hasKey(kRejoinMatchKey)) return;
        prefs->deleteKey(kRejoinMatchKey);
    }
    prefs->save();
}

void NetworkHub::restoreMatch() {
    eng::Preferences* prefs = world().service<eng::Preferences>();
    if (!prefs || !prefs->hasKey(kRejoinMatchKey)) return;
    auto record = eng::fromJson<HeldMatchRecord>(prefs->getString(kRejoinMatchKey));
    if (!record || record.value->matchId.empty()) {
        eng::Log::warning(
            "NetworkHub: the interrupted match's record does not read; it is dropped");
        rememberMatch(false);
        return;
    }
    const std::int64_t age = static_cast<std::int64_t>(std::time(nullptr)) - record.value->savedAt;
    // Past the other phone's turn time-out the computer has taken its place.
    if (age < 0 || age >= static_cast<std::int64_t>(PlayerManager::TIMEOUT_TIME_MIN)) {
        rememberMatch(false);
        return;
    }
    platform::Match held;
    held.matchId = record.value->matchId;
    match_ = held;
    relationship_ = record.value->isHost ? ServerRelationship::Host : ServerRelationship::Client;
    opponentUserId_ = record.value->opponentUserID;
    hostData_ = record.value->remoteGameplayData;
    eng::Log::info("NetworkHub: the interrupted match " + held.matchId + " is held for a rejoin");
    // Disconnected never starts a turn in applyReadyRule and does not rewrite the record, so
    // savedAt keeps its first value and a further restart still measures from there.
    setState(NetworkHubState::Disconnected);
}

void NetworkHub::setTransport(MatchTransport* transport) {
    if (transport_ == transport) return;
    // The old transport's handlers capture this hub, so they are emptied before the pointer to it
    // is lost.
    if (transport_) transport_->setMatchEvents({});
    transport_ = transport;
    if (!transport_) return;
    // A hook the caller has set is kept. The default reads transport_ when it is called, so it
    // stays right after the transport is swapped or detached.
    if (!disconnectSocket)
        disconnectSocket = [this] {
            if (transport_) transport_->disconnect();
        };
    MatchTransport::Events events;
    events.matchState = [this](const platform::MatchState& m) { HandleMatchState(m); };
    events.matchPresence = [this](const platform::MatchPresenceEvent& p) {
        HandleMatchPresence(p);
    };
    events.disconnected = [this] { HandleDisconnect(); };
    transport_->setMatchEvents(std::move(events));
}

void NetworkHub::postToMain(std::function<void()> action) {
    if (post) {
        post(std::move(action));
        return;
    }
    if (ActionQueue* queue = ActionQueue::Instance()) {
        queue->Enqueue(std::move(action));
        return;
    }
    action();
}

std::string NetworkHub::LocalUserID() const {
    return localUserId ? localUserId() : GameServer::UserId();
}

const app::RemoteGameplayData& NetworkHub::RemoteGameplayData() const {
    // Once a computer replaces the opponent or online play is switched off, the local tuning
    // applies at once, though hostData_ keeps the host's values for a return.
    return IsActive() ? hostData_ : localRemoteGameplayData();
}

const app::RemoteGameplayData& NetworkHub::CurrentRemoteGameplayData() {
    return instance_ ? instance_->RemoteGameplayData() : localRemoteGameplayData();
}

// The callback gets no session when the request fails, so callers have to handle an empty
// optional.
void NetworkHub::GameSession(std::function<void(std::optional<platform::GameSession>)> done) {
    eng::AsyncOp op = GameServer::GetSession();
    auto answer = [op, done = std::move(done)] {
        if (op->failed()) {
            // No server to reach (offline play): the caller says what is lost.
            eng::Log::info("[MatchLeaderboard] " + op->error());
            done(std::nullopt);
            return;
        }
        done(GameServer::HeldSession());
    };
    // It may have completed inside the call.
    if (op->isDone())
        answer();
    else
        op->completed.add([answer = std::move(answer)](eng::AsyncOperation&) { answer(); });
}

// The match, role, opponent and tuning must be set before BothConnected is entered, because the
// rejoin record is written from them here. The ready rule runs last: with one player ready, a
// change from BothConnected to OtherDisconnected lowers the needed count from 2 to 1 and starts
// the turn.
void NetworkHub::setState(NetworkHubState state) {
    State = state;
    if (state == NetworkHubState::BothConnected) rememberMatch(true);
    eng::Log::info(std::string("Network Hub State: ") + NetworkHubStateName(state));
    OnStateChanged.raise(state);
    applyReadyRule();
}

// --- sending ---

void NetworkHub::SendMatchState(std::int32_t opCode, const std::string& json) {
    // A hook in the socket's place takes the record as the game wrote it;
    // only what goes on the wire is numbered.
    if (sendMatchState) {
        sendMatchState(opCode, json);
        return;
    }
    if (!transport_) {
        eng::Log::warning("NetworkHub: no socket for op code " + std::to_string(opCode));
        return;
    }
    // Checked before stamping, so a dropped message uses up no frame number and leaves no gap in
    // the sequence.
    if (!match_) return;
    sendRaw(opCode, frames_.Stamp(opCode, json, now()));
}

void NetworkHub::sendRaw(std::int32_t opCode, const std::string& json) {
    if (sendMatchState) {
        sendMatchState(opCode, json);
        return;
    }
    if (!transport_ || !match_) return;
    transport_->sendMatchState(match_->matchId, opCode, json);
}

double NetworkHub::now() const {
    if (clock) return clock();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void NetworkHub::restartFrames() {
    frames_.RestartOutgoing();
    // Frames still waiting belong to the old stream and would otherwise be handed to the new or
    // rebuilt match.
    inbox_.clear();
}

void NetworkHub::PumpFrames() {
    resendHandshake();
    if (IsActive() && !sendMatchState && transport_ && match_) {
        const auto again = frames_.Resend(now());
        if (!again.empty())
            eng::Log::info("NetworkHub: " + std::to_string(again.size()) +
                           " frames not yet acknowledged are sent again");
        // Goes through sendRaw because these texts already carry their numbers; SendMatchState
        // would stamp them a second time.
        for (const auto& [opCode, text] : again)
            sendRaw(opCode, text);
    }
    // Runs outside the condition above, so frames already received are still considered when
    // resending is off.
    deliverFrames();
}

void NetworkHub::SendMoveSwap(const MoveSwapData& data) {
    SendMatchState(kOpMoveSwap, eng::toJson(data));
}

void NetworkHub::SendMoveRecipe(const MoveRecipeData& data) {
    SendMatchState(OpCode::MOVE_RECIPE, eng::toJson(data));
}

void NetworkHub::SendFoodmoji(const FoodmojiNetworkData& data) {
    SendMatchState(OpCode::FOODMOJI, eng::toJson(data));
}

void NetworkHub::SendMatchTimeout() {
    setState(NetworkHubState::BothConnected);
    SendMatchState(OpCode::MATCH_TIMEOUT, "");
    postToMain([] { OnMatchDropped.raise(); });
}

void NetworkHub::SendTurnReady() {
    SendMatchState(OpCode::TURN_READY, "");
    setPlayersReady(playersReady_ + 1);
}

// --- counts ---

void NetworkHub::setPlayersReady(int count) {
    // The count stays between 0 and 2, so a surplus ready signal cannot carry over into the next
    // turn.
    playersReady_ = std::clamp(count, 0, 2);
    applyReadyRule();
}

// While both are connected, this phone's own ready gives 1 and the turn waits for the other's,
// which gives 2. With the other phone gone, 1 is enough. The rebuilding and reconnecting states
// need 2 again, and reaching it proves the other phone is back.
void NetworkHub::applyReadyRule() {
    int needed = 0;
    bool rejoined = false;
    switch (State) {
        case NetworkHubState::BothConnected:
            needed = 2;
            break;
        case NetworkHubState::OtherDisconnected:
        case NetworkHubState::OtherReconnecting:
            needed = 1;
            break;
        case NetworkHubState::OtherRebuilding:
        case NetworkHubState::Reconnecting:
        case NetworkHubState::Rebuilding:
            needed = 2;
            rejoined = true;
            break;
        case NetworkHubState::Idle:
        case NetworkHubState::Disconnected:
            return;
    }
    if (playersReady_ < needed) return;
    // Cleared before any event is raised, so a listener that changes the state or the count cannot
    // start the same turn twice.
    playersReady_ = 0;
    // A new turn: the next 6000 and the next move are new frames.
    otherReadyCounted_ = false;
    lastMoveOp_ = 0;
    lastMovePayload_.clear();
    if (rejoined) {
        // Assigned directly because setState would end by entering this function again; its
        // record, log line and event are repeated here.
        State = NetworkHubState::BothConnected;
        rememberMatch(true);
        eng::Log::info("Network Hub State: BothConnected");
        OnStateChanged.raise(State);
        // Hands the other player's seat back from the computer to the network. Without a match
        // root or a second player there is no seat to change.
        if (MatchContext::RootIn(world()))
            if (PlayerManager* manager = MatchContext::PlayersIn(world());
                manager && manager->OtherPlayer())
                manager->OtherPlayer()->setControlType(Player::PlayerControlType::Network);
        // Lets IsActive hold again if online play is enabled, which brings back resending and the
        // host's tuning.
        InjectedAI = false;
    }
    postToMain([] { OnTurnStart.raise(); });
}

// --- application ---

void NetworkHub::OnApplicationFocus(bool focused) {
    if (focused || !IsActive()) return;
    if (AppState::GameStateEnum != app::GameStateEnum::Gameplay) return;
    GameServer::HandleNetworkError();
}

// The rejoin record is left in preferences, so a match interrupted by quitting can be taken up at
// the next start.
void NetworkHub::OnApplicationQuit() {
    if (transport_) transport_->disconnect();
}

}  // namespace app
