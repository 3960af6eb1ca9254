// The hub's way into a match: the join and the roles, the opening handshake
// (1000, 1001, 1002), leaving, the reset before a search and the rematch
// votes with the host's rematch message.
//
// The first joiner hosts and alone decides the level, the first mover and
// the tuning. A message the relay delivers twice must not start a second
// match: the host answers a repeated 1000 with the same 1001, the client
// ignores a 1001 identical to the last, and only a host waiting for it
// takes a 1002. A lost handshake frame is asked for again: the client
// repeats its 1000 until a 1001 comes, the host its 1001 until the 1002.
#include <algorithm>

#include "app/common/ConstantsEvent.h"
#include "app/data/Database.h"
#include "app/data/online/MatchProfile.h"
#include "app/data/save/PlayerData.h"
#include "app/match/LevelManager.h"
#include "app/network/FacebookAccount.h"
#include "app/network/GameServer.h"
#include "app/network/HandshakeData.h"
#include "app/network/MatchTransport.h"
#include "app/network/NetworkHub.h"
#include "app/states/GameStateResults.h"
#include "engine/json/record.h"
#include "engine/log.h"
#include "engine/world.h"
#include "pw/random/Random.h"

namespace app {

namespace {

const app::RemoteGameplayData& localTuning() {
    static const app::RemoteGameplayData defaults;
    if (const app::RemoteSettingsData* settings = Database::RemoteSettingsData())
        return settings->RemoteGameplayData();
    return defaults;
}

int handshakeSavedKingdom() {
    const Save::PlayerData* save = Database::PlayerData();
    return save ? save->KingdomID() : 0;
}

}  // namespace

std::string NetworkHub::localName(bool asClient) const {
    if (localUserName) return localUserName();
    if (asClient && FacebookAccount::IsLoggedIn() && !FacebookAccount::PlayerName.empty())
        return FacebookAccount::PlayerName;
    return GameServer::Username();
}

void NetworkHub::HandleMatchJoined(const std::optional<platform::Match>& joined) {
    const bool rejoin = State == NetworkHubState::Disconnected;
    if (!rejoin && State != NetworkHubState::Idle && State != NetworkHubState::BothConnected) {
        eng::Log::info(std::string("NetworkHub: a join in state ") + NetworkHubStateName(State) +
                       " is ignored");
        return;
    }
    if (!joined) {
        match_.reset();
        return;
    }
    match_ = joined;
    std::vector<platform::UserPresence> others;
    for (const platform::UserPresence& p : joined->presences)
        if (p.sessionId != joined->self.sessionId && p.userId != LocalUserID()) others.push_back(p);
    if (rejoin) {
        if (others.size() != 1 ||
            (!opponentUserId_.empty() && others.front().userId != opponentUserId_)) {
            // The rejoin screen sees the match gone and opens the main hub.
            LeaveMatch(false);
            return;
        }
        opponentUserId_ = others.front().userId;
        SendFullStateRequest();
        return;
    }
    // A new match: nothing of the last one's counts or opponent carries over.
    opponentUserId_.clear();
    lastHostData_.clear();
    lastClientData_.clear();
    awaitingStart_ = false;
    IsRematch = false;
    playersReady_ = 0;
    otherReadyCounted_ = false;
    if (others.empty()) {
        relationship_ = ServerRelationship::Host;
        handshakeSentAt_ = lastHandshakeSend_ = now();
        return;
    }
    if (others.size() != 1) {
        LeaveMatch();
        return;
    }
    relationship_ = ServerRelationship::Client;
    opponentUserId_ = others.front().userId;
    ClientData profile = MatchProfile::FromSave(localName(true), LocalUserID());
    profile.ProfilePicture = Database::DefaultProfilePicture();
    LocalAccountData = profile;
    lastClientData_ = eng::toJson(profile);
    handshakeSentAt_ = lastHandshakeSend_ = now();
    SendMatchState(OpCode::CLIENT_DATA, lastClientData_);
}

void NetworkHub::resendHandshake() {
    if (sendMatchState || !transport_ || !match_) return;
    const double t = now();
    if (t - handshakeSentAt_ > kHandshakeGiveUp) {
        if (handshakeOpen()) giveUpHandshake();
        return;
    }
    if (t - lastHandshakeSend_ < MatchFrames::kResendAfter) return;
    // Either side asks again until the answer comes; the other answers a
    // repeated question with its same answer.
    if (IsHost() && awaitingStart_ && !lastHostData_.empty()) {
        eng::Log::info("NetworkHub: no 1002 yet; the 1001 is sent again");
        SendMatchState(OpCode::HOST_DATA, lastHostData_);
    } else if (!IsHost() && State == NetworkHubState::Idle && lastHostData_.empty() &&
               !lastClientData_.empty()) {
        eng::Log::info("NetworkHub: no 1001 yet; the 1000 is sent again");
        SendMatchState(OpCode::CLIENT_DATA, lastClientData_);
    } else {
        return;
    }
    lastHandshakeSend_ = t;
}

void NetworkHub::onClientData(const std::string& json) {
    auto parsed = eng::fromJson<ClientData>(json);
    if (!parsed) return;
    ClientData& client = *parsed.value;
    if (!currentSender_.empty() && client.UserID != currentSender_) {
        eng::Log::warning("NetworkHub: refused op code 1000: the profile is not the sender's");
        return;
    }
    if (!lastHostData_.empty()) {
        // The same opponent asking again (a repeated frame): the same answer.
        if (client.UserID == opponentUserId_) SendMatchState(OpCode::HOST_DATA, lastHostData_);
        return;
    }
    if (State != NetworkHubState::Idle) {
        eng::Log::warning("NetworkHub: refused op code 1000: a match is already running");
        return;
    }
    client.Truck.DeriveTier();
    client.ProfilePicture.clear();
    OtherAccountData = client;
    opponentUserId_ = client.UserID;
    const Grid::LevelData* level = nullptr;
    if (LevelManager* levels = world().service<LevelManager>())
        level = levels->LoadLevelData(handshakeSavedKingdom());
    LevelData = level ? LevelRecord(handshakeSavedKingdom(), level->ID(), level->GenerationSeed())
                      : LevelRecord(handshakeSavedKingdom(), 0, 0);
    const std::string self = LocalUserID();
    const float toss = pw::Random::randomFloat(0, 1, pw::Random::kDefaultSession);
    if (toss >= 0.5f)
        sendHostData(OtherAccountData.UserID, self);
    else
        sendHostData(self, OtherAccountData.UserID);
}

void NetworkHub::sendHostData(const std::string& firstPlayer, const std::string& otherPlayer) {
    FirstPlayerUserID = firstPlayer;
    hostData_ = localTuning();
    HostData host;
    static_cast<AccountData&>(host) =
        IsRematch ? LocalAccountData : MatchProfile::FromSave(localName(false), LocalUserID());
    host.ProfilePicture.clear();
    host.level = LevelData;
    host.firstPlayerUserID = firstPlayer;
    host.otherPlayerUserID = otherPlayer;
    host.remoteGameplayData = hostData_;
    LocalAccountData = host;
    lastHostData_ = eng::toJson(host);
    awaitingStart_ = true;
    handshakeSentAt_ = lastHandshakeSend_ = now();
    SendMatchState(OpCode::HOST_DATA, lastHostData_);
}

void NetworkHub::onHostData(const std::string& json) {
    if (json == lastHostData_) {
        // The host did not hear the 1002 (or the relay doubled its 1001):
        // it takes a 1002 only while it waits for one.
        eng::Log::info("NetworkHub: a repeated 1001 is answered with 1002 again");
        SendMatchState(OpCode::MATCH_START, "");
        return;
    }
    auto parsed = eng::fromJson<HostData>(json);
    if (!parsed) return;
    HostData& host = *parsed.value;
    if (!opponentUserId_.empty() && host.UserID != opponentUserId_) {
        eng::Log::warning("NetworkHub: refused op code 1001: the profile is not the host's");
        return;
    }
    // A 1001 after the first is the host's rematch message.
    if (!lastHostData_.empty()) IsRematch = true;
    lastHostData_ = json;
    host.Truck.DeriveTier();
    OtherAccountData = static_cast<const AccountData&>(host);
    OtherAccountData.ProfilePicture.clear();
    LevelData = host.level;
    FirstPlayerUserID = host.firstPlayerUserID;
    hostData_ = host.remoteGameplayData;
    restartFrames();
    handshakeSentAt_ = 0;
    SendMatchState(OpCode::MATCH_START, "");
    postToMain([this] {
        setState(NetworkHubState::BothConnected);
        OnMatchStart.raise();
    });
}

// A search's handshake still under way: a joined match, no match started,
// not a rematch (the end screen handles its own).
bool NetworkHub::handshakeOpen() const {
    return match_ && handshakeSentAt_ > 0 && State == NetworkHubState::Idle && !IsRematch;
}

// The other phone never finished the handshake: the match is left and the
// search told, so the search screen looks again (and falls back to the
// computer) instead of waiting for good.
void NetworkHub::giveUpHandshake() {
    eng::Log::warning("NetworkHub: the handshake did not finish within " +
                      std::to_string(static_cast<int>(kHandshakeGiveUp)) + " s; the match is left");
    // Only the match is left: the search goes on with a new ticket.
    const std::string matchId = match_->matchId;
    match_.reset();
    holdsMatch_ = false;
    clearMatchRecord();
    if (transport_) transport_->leaveMatch(matchId, [] {});
    OnServerMatchEnd.raise();
}

void NetworkHub::onMatchStartReceived() {
    if (!awaitingStart_) {
        eng::Log::info("NetworkHub: a 1002 that starts nothing is ignored");
        return;
    }
    awaitingStart_ = false;
    handshakeSentAt_ = 0;
    restartFrames();
    setState(NetworkHubState::BothConnected);
    OnMatchStart.raise();
}

void NetworkHub::clearMatchRecord() {
    rememberMatch(false);
    LevelData = {};
    OtherAccountData = {};
    hostData_ = {};
    InjectedAI = false;
    IsRematch = false;
    lastHostData_.clear();
    lastClientData_.clear();
    awaitingStart_ = false;
    handshakeSentAt_ = 0;
    otherReadyCounted_ = false;
    restartFrames();
    setRematchUpvotes(0);
    setState(NetworkHubState::Idle);
}

void NetworkHub::Reset() {
    clearMatchRecord();
}

void NetworkHub::LeaveMatch(bool openHub) {
    // Let go of the match now: a start-up screen must not rejoin a match
    // this phone has left.
    std::optional<platform::Match> leaving = std::move(match_);
    match_.reset();
    holdsMatch_ = false;
    rememberMatch(false);
    auto toHub = [this, openHub] {
        if (openHub) postToMain([] { ConstantsEvent::dispatchFlow(FLOW::MAIN_HUB_OPEN); });
    };
    if (!transport_) {
        toHub();
        return;
    }
    MatchTransport* transport = transport_;
    transport->stopMatchmaking([transport, leaving, toHub] {
        if (!leaving) {
            toHub();
            return;
        }
        transport->leaveMatch(leaving->matchId, toHub);
    });
}

// --- rematch ---

void NetworkHub::setRematchUpvotes(int votes) {
    votes = std::clamp(votes, 0, 2);
    if (votes == rematchUpvotes_) return;
    rematchUpvotes_ = votes;
    if (rematchUpvotes_ == 2 && IsHost()) sendRematchHostData();
}

void NetworkHub::SendRematchRequest() {
    SendMatchState(OpCode::REMATCH_REQUEST, "");
    setRematchUpvotes(rematchUpvotes_ + 1);
}

void NetworkHub::SendRematchCancel() {
    setRematchUpvotes(rematchUpvotes_ - 1);
    SendMatchState(OpCode::REMATCH_CANCEL, "");
}

void NetworkHub::sendRematchHostData() {
    const int kingdom = LevelData.WorldID;
    const Grid::LevelData* level = nullptr;
    if (LevelManager* levels = world().service<LevelManager>())
        level = levels->LoadLevelData(kingdom);
    LevelData = level ? LevelRecord(kingdom, level->ID(), level->GenerationSeed())
                      : LevelRecord(kingdom, 0, LevelData.GenerationSeed + 1);
    bool hostWon = false;
    if (localPlayerWonLastMatch)
        hostWon = localPlayerWonLastMatch();
    else if (const GameStateResults* results = GameStateResults::Instance())
        hostWon = results->PlayerWonThisMatch();
    // The loser of the match just played moves first.
    IsRematch = true;
    const std::string self = LocalUserID();
    if (hostWon)
        sendHostData(OtherAccountData.UserID, self);
    else
        sendHostData(self, OtherAccountData.UserID);
}

}  // namespace app
