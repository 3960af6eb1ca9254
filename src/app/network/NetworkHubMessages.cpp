// The hub's received messages: the sender and payload checks, the dispatch
// of each op code, the other phone's presence and the hand-over of the
// other player to the computer.
#include <algorithm>
#include <string>
#include <vector>

#include "app/common/AppState.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/ContinuePrompt.h"
#include "app/common/I18n.h"
#include "app/grid/VirtualGrid.h"
#include "app/match/MatchContext.h"
#include "app/match/PlayerManager.h"
#include "app/network/MessageCheck.h"
#include "app/network/NetworkHub.h"
#include "engine/json/record.h"
#include "engine/log.h"

namespace app {

namespace {

// Only writes the log line; dropping the message is left to the caller, which returns or continues
// right after.
void refuse(std::int32_t opCode, const std::string& why) {
    eng::Log::warning("NetworkHub: refused op code " + std::to_string(opCode) + ": " + why);
}

// Raises nothing when the payload does not parse. The listener gets a reference to the parsed
// record, which dies when this function ends, so it must copy what it wants to keep.
template <class T>
void raiseParsed(const std::string& json, eng::Event<const T&>& event) {
    if (auto parsed = eng::fromJson<T>(json)) event.raise(*parsed.value);
}

}  // namespace

// Built anew for each check, because the turn owner and the board can change between two frames.
// Without a player manager and both players, the match and turn flags keep their default values.
MessageContext NetworkHub::CheckContext() const {
    MessageContext c;
    c.isHost = IsHost();
    c.localUserId = LocalUserID();
    c.opponentUserId = opponentUserId_;
    if (const PlayerManager* manager = MatchContext::PlayersIn(world());
        manager && manager->LocalPlayer() && manager->OtherPlayer()) {
        c.matchRunning = !manager->IsMatchEnd();
        // With no turn owner this is false, so a turn between owners does not count as the
        // opponent's.
        c.opponentOwnsTurn = manager->TurnOwner() && manager->TurnOwner() == manager->OtherPlayer();
    }
    if (const VirtualGrid* board = MatchContext::BoardIn(world())) {
        const VirtualCellGrid& cells = board->VirtualCells();
        // The outer list gives the width and its first entry the height: 7 lists of 9 cells give 7
        // by 9. An empty board must not reach front(), so its height is 0.
        c.boardWidth = static_cast<int>(cells.size());
        c.boardHeight = cells.empty() ? 0 : static_cast<int>(cells.front().size());
    }
    return c;
}

// The path of a message: op code range, match, then one of two routes. Numbered frames go through
// frames_ into inbox_ and wait there until the match can take them; other messages are checked and
// dispatched at once.
void NetworkHub::HandleMatchState(const platform::MatchState& message) {
    // The message is captured by copy, since the caller's reference may be gone when the task
    // runs. The checks sit inside the task so that they see the hub's state at that moment.
    postToMain([this, message] {
        const auto opCode = static_cast<std::int32_t>(message.opCode);
        eng::Log::info("HandleOnMatchState: " + std::to_string(message.opCode));
        // A value that does not fit 32 bits changes in the cast: 4294968296 would become 1000 and
        // pass for a handshake message.
        if (message.opCode != opCode) {
            refuse(opCode, "the op code is out of range");
            return;
        }
        if (!match_ || message.matchId != match_->matchId) {
            refuse(opCode, "not the match this phone is in");
            return;
        }
        if (MatchFrames::Numbered(opCode)) {
            // Who sent it is checked now; whether its turn has come, when the
            // match here takes it.
            MessageContext identity = CheckContext();
            // Both flags are forced on so that a frame arriving ahead of its turn is not refused
            // for its timing here. deliverFrames repeats the check with the real context.
            identity.matchRunning = identity.opponentOwnsTurn = true;
            if (std::string why = MessageCheck::Sender(identity, opCode, message.sender.userId);
                !why.empty()) {
                refuse(opCode, why);
                return;
            }
            std::vector<MatchFrames::Frame> ready;
            switch (frames_.Receive(opCode, message.data, ready)) {
                // A frame without a number leaves the switch and takes the plain route below,
                // where isRepeatedFrame looks for doubles instead.
                case MatchFrames::Arrival::Unnumbered:
                    break;
                case MatchFrames::Arrival::Repeated:
                    eng::Log::info("NetworkHub: a repeated op code " + std::to_string(opCode) +
                                   " is ignored");
                    return;
                case MatchFrames::Arrival::Held:
                    eng::Log::info("NetworkHub: op code " + std::to_string(opCode) +
                                   " waits for a frame missing before it");
                    return;
                case MatchFrames::Arrival::Taken:
                    for (MatchFrames::Frame& f : ready)
                        inbox_.push_back({std::move(f), message.sender.userId});
                    deliverFrames();
                    return;
            }
        }
        if (std::string why = MessageCheck::Sender(CheckContext(), opCode, message.sender.userId);
            !why.empty()) {
            refuse(opCode, why);
            return;
        }
        // This comes after the sender check because it changes the repeat flags, and a refused
        // message must not touch them.
        if (isRepeatedFrame(opCode, message.data)) {
            eng::Log::info("NetworkHub: a repeated op code " + std::to_string(opCode) +
                           " is ignored");
            return;
        }
        // Set only while the message is handled: onClientData compares the profile's user ID with
        // it and skips that comparison when it is empty.
        currentSender_ = message.sender.userId;
        ReceiveMatchState(opCode, message.data);
        currentSender_.clear();
    });
}

// Tells whether the match can take a frame now. A false answer leaves the frame at the head of
// inbox_; it does not reject it.
bool NetworkHub::readyForFrame(std::int32_t opCode) const {
    const PlayerManager* manager = MatchContext::PlayersIn(world());
    // Outside a running match the checks decide, as for any message.
    if (!manager || !manager->LocalPlayer() || !manager->OtherPlayer() || manager->IsMatchEnd())
        return true;
    // A missing board counts as settled, so it does not hold frames back.
    bool boardSettled = true;
    if (const VirtualGrid* board = MatchContext::BoardIn(world()))
        boardSettled = board->ReadyForNewAction()();
    switch (opCode) {
        case OpCode::MOVE_START:
        case OpCode::MOVE_TIMEOUT:
        case OpCode::MOVE_SWAP:
        case OpCode::MOVE_RECIPE:
            // The sender made it on a settled board in a begun turn.
            return manager->IsCurrentTurnActive() && boardSettled;
        // The end of a match may come between turns, so an active turn is not asked for, only a
        // board at rest.
        case OpCode::MATCH_END:
        case OpCode::MATCH_FORCE_END:
            return boardSettled;
        default:
            return true;
    }
}

// Takes frames strictly in order: one that is not ready blocks those behind it until a later call
// finds it ready. A nested call from a handler returns at once, and the outer loop picks up
// whatever was added.
void NetworkHub::deliverFrames() {
    if (delivering_) return;
    delivering_ = true;
    while (!inbox_.empty() && readyForFrame(inbox_.front().frame.opCode)) {
        // Moved out and popped before it is handled, so a handler that clears or extends inbox_
        // cannot pull the frame away.
        Inbound next = std::move(inbox_.front());
        inbox_.pop_front();
        const std::int32_t opCode = next.frame.opCode;
        // The turn is judged now, since the frame handled just before may have changed it. A
        // refused frame is dropped and the next one gets its chance.
        if (std::string why = MessageCheck::Sender(CheckContext(), opCode, next.sender);
            !why.empty()) {
            refuse(opCode, why);
            continue;
        }
        currentSender_ = next.sender;
        ReceiveMatchState(opCode, next.frame.json);
        currentSender_.clear();
    }
    delivering_ = false;
}

// Finds doubles among messages without a frame number, and records what it sees, so it must be
// called once per message.
bool NetworkHub::isRepeatedFrame(std::int32_t opCode, const std::string& json) {
    switch (opCode) {
        case OpCode::TURN_READY:
            // One ready message counts until otherReadyCounted_ is cleared; a second would push
            // playersReady_ too high.
            if (otherReadyCounted_) return true;
            otherReadyCounted_ = true;
            return false;
        case OpCode::MOVE_START:
            moveStarted_ = true;
            return false;
        case OpCode::MOVE_SWAP:
        case OpCode::MOVE_TIMEOUT:
            // Two equal moves can both be real, so MOVE_START tells them apart. Start, swap A,
            // swap A: the second swap is a repeat. Start, swap A, start, swap A: both count.
            if (!moveStarted_ && opCode == lastMoveOp_ && json == lastMovePayload_) return true;
            moveStarted_ = false;
            lastMoveOp_ = opCode;
            lastMovePayload_ = json;
            return false;
        default:
            return false;
    }
}

void NetworkHub::ReceiveMatchState(std::int32_t opCode, const std::string& json) {
    if (std::string why = MessageCheck::Payload(CheckContext(), opCode, json); !why.empty()) {
        // This tests for a prefix and depends on the wording in MessageCheck::Payload. If that
        // text changes, the message is still dropped but logged through refuse.
        if (why.rfind("the payload does not read", 0) == 0)
            eng::Log::warning("NetworkHub: dropped op code " + std::to_string(opCode) +
                              " with an unreadable payload");
        else
            refuse(opCode, why);
        return;
    }
    dispatch(opCode, json);
}

void NetworkHub::dispatch(std::int32_t opCode, const std::string& json) {
    switch (opCode) {
        case OpCode::CLIENT_DATA:
            return onClientData(json);
        case OpCode::HOST_DATA:
            return onHostData(json);
        case OpCode::MATCH_START:
            return onMatchStartReceived();
        case OpCode::MATCH_END:
            return OnMatchEnd.raise();
        case OpCode::MATCH_TIMEOUT:
            return onMatchTimeoutReceived();
        case OpCode::MATCH_FORCE_END:
            return OnMatchForceEnd.raise();
        case OpCode::MOVE_START:
            return OnMoveStart.raise();
        case OpCode::MOVE_TIMEOUT:
            return OnMoveTimeout.raise();
        case OpCode::MOVE_SWAP:
            return raiseParsed(json, OnMoveSwap);
        case OpCode::MOVE_RECIPE:
            return raiseParsed(json, OnMoveRecipe);
        case OpCode::FOODMOJI:
            return raiseParsed(json, OnFoodmoji);
        case OpCode::REMATCH_REQUEST:
            // The vote is counted before listeners hear of it. If this phone has voted, 1 becomes
            // 2 and a host sends its rematch 1001 inside this call. A cancel at 0 is clamped and
            // changes nothing.
            setRematchUpvotes(rematchUpvotes_ + 1);
            return OnRematchRequest.raise();
        case OpCode::REMATCH_CANCEL:
            setRematchUpvotes(rematchUpvotes_ - 1);
            return OnRematchCancel.raise();
        case OpCode::FULL_STATE_REQUEST:
            return onFullStateRequest();
        case OpCode::FULL_STATE_SEND:
            return onFullStateSend(json);
        case OpCode::TURN_READY:
            // Here the order is the other way round: listeners run while playersReady_ still holds
            // the old count.
            OnTurnReady.raise();
            return setPlayersReady(playersReady_ + 1);
        case OpCode::SERVER_MATCH_END:
            return onServerMatchEnd();
        default:
            eng::Log::warning("NetworkHub: no handler for op code " + std::to_string(opCode));
    }
}

void NetworkHub::onMatchTimeoutReceived() {
    LeaveMatch();
    ContinuePrompt::Message = I18n::GetString("prompt_match_timeout");
    ConstantsEvent::dispatchPopupFlow(FLOW::PROMPT_CONTINUE_OPEN);
}

void NetworkHub::onServerMatchEnd() {
    // Cleared first, so listeners of OnServerMatchEnd find the hub idle and the match record
    // empty.
    clearMatchRecord();
    OnServerMatchEnd.raise();
    postToMain([] { OnMatchDropped.raise(); });
}

void NetworkHub::HandleMatchPresence(const platform::MatchPresenceEvent& presence) {
    if (presence.leaves.empty()) return;
    std::vector<std::string> gone;
    for (const platform::UserPresence& p : presence.leaves)
        gone.push_back(p.userId);
    const std::string matchId = presence.matchId;
    postToMain([this, gone, matchId] {
        // The match may have been left or replaced before the task ran; a leave from an old match
        // must not end the new one.
        if (!match_ || match_->matchId != matchId) return;
        // Only the opponent's leave counts (a leave of this phone's own
        // earlier session after a rejoin does not).
        const bool opponentGone =
            opponentUserId_.empty() ||
            std::find(gone.begin(), gone.end(), opponentUserId_) != gone.end();
        if (opponentGone) onPresenceLeave();
    });
}

// Decides between leaving the match, handing the other player to the computer, and only telling
// the end screen. A scene root without a player manager counts as playing.
void NetworkHub::onPresenceLeave() {
    const PlayerManager* manager = MatchContext::PlayersIn(world());
    const bool playing = MatchContext::RootIn(world()) && !(manager && manager->IsMatchEnd());
    // A phone that comes back and goes again while this one plays on
    // (reconnecting, rebuilding) leaves the match to the computer, not
    // this player to the main hub.
    const bool rejoining = State == NetworkHubState::OtherReconnecting ||
                           State == NetworkHubState::OtherRebuilding ||
                           State == NetworkHubState::OtherDisconnected;
    // In Idle, for example, the match is simply left; so it is in OtherRebuilding once the match
    // has ended.
    if (State != NetworkHubState::BothConnected && !(playing && rejoining)) {
        LeaveMatch();
        return;
    }
    // Read before the state changes, so a second leave in a row does not raise OnPlayerLeave
    // again.
    const bool wasThere = State != NetworkHubState::OtherDisconnected;
    setState(NetworkHubState::OtherDisconnected);
    if (wasThere) OnPlayerLeave.raise();
    if (playing) {
        InjectAI();
        return;
    }
    // After the match the end screen and the rematch prompt must learn the
    // other player is gone, or a rematch would wait for it.
    OnMatchDropped.raise();
}

void NetworkHub::HandleDisconnect() {
    postToMain([] { OnMatchDropped.raise(); });
}

void NetworkHub::PlayerTimeout() {
    postToMain([this] {
        IsEnabled = false;
        setState(NetworkHubState::OtherDisconnected);
        OnPlayerLeave.raise();
        // Without a gameplay scene the state set above is enough: OnGameStateGameplayAwake sees it
        // and brings in the computer later.
        if (MatchContext::RootIn(world())) InjectAI();
    });
    if (disconnectSocket) disconnectSocket();
}

// The flag is set even when there are no players yet; the control type can change only once the
// other player exists.
void NetworkHub::InjectAI() {
    InjectedAI = true;
    // The computer plays the other player now; its phone's late moves are not.
    inbox_.clear();
    PlayerManager* manager = MatchContext::PlayersIn(world());
    if (!manager || !manager->OtherPlayer()) return;
    Player& other = *manager->OtherPlayer();
    other.setControlType(Player::PlayerControlType::AI);
    // If the turn already belongs to the other player, the computer has to be started here, or the
    // match would wait for a move from the phone that left.
    if (manager->TurnOwner().get() == &other) other.DoAITurn();
}

// Catches an opponent who left while the scene was still loading, when InjectAI had no player to
// hand over.
void NetworkHub::OnGameStateGameplayAwake() {
    ++gameplayAwakeCalls_;
    if (State == NetworkHubState::OtherDisconnected) InjectAI();
}

}  // namespace app
