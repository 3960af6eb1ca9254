// The online-match hub: the match this phone joined, its role in it (the
// first joiner hosts), the opening handshake that gives both phones the
// same level, first mover and tuning, every op code of the match both ways,
// the presence of the other phone (gone, reconnecting, rebuilding) with the
// computer taking over a gone player, the turn-ready count, the rematch
// votes and the snapshot a rejoining phone rebuilds from.
//
// Threads: the socket's events come on its thread (HandleMatchState,
// HandleMatchPresence, HandleDisconnect); the hub posts their work to the
// main thread and touches game state only there. Every received message is
// checked before it is acted on (MessageCheck): a refused one is logged with
// its op code and the match goes on. Everything else is main thread only.
//
// Lock-step frames (moves, move starts and time-outs, recipes, ready
// signals, the match end) go numbered through MatchFrames: sent again until
// the other phone acknowledges them, taken once and in order, and each one
// held until the match here is ready for it (its turn begun, its board
// settled), so a lost or doubled frame cannot make the boards differ.
//
// Online gating: IsActive (online play on, no computer in the opponent's
// place) is what senders test; RemoteGameplayData is the host's tuning
// while it holds.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "app/data/LevelRecord.h"
#include "app/data/RemoteGameplayData.h"
#include "app/data/online/AccountData.h"
#include "app/data/online/MatchMessages.h"
#include "app/grid/GridIndex.h"
#include "app/grid/view/BoardOnline.h"
#include "app/match/MatchOnline.h"
#include "app/network/BoardRejoin.h"
#include "app/network/MatchFrames.h"
#include "app/recipes/RecipeOnline.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/json/fields.h"
#include "platform/gameserver/RealtimeSocket.h"
#include "pw/input/INPUT_TYPE.h"

namespace app {

class MatchTransport;
struct FullStateData;
struct HostData;
struct MessageContext;

const char* NetworkHubStateName(NetworkHubState state);

enum class ServerRelationship : std::int32_t { Client = 0, Host = 1 };

// An index pair as the match messages carry it.
struct NetworkIndex {
    std::int32_t x = 0;
    std::int32_t y = 0;
    ENG_FIELDS(x, y)
};

// Payload of op code 3000: the pressed cell, its neighbour, the swipe.
struct MoveSwapData {
    MoveSwapData() = default;
    MoveSwapData(GridIndex from, GridIndex to, pw::INPUT_TYPE input)
        : fromIndex{from.x, from.y}, toIndex{to.x, to.y}, inputType(static_cast<int>(input)) {}
    NetworkIndex fromIndex;
    NetworkIndex toIndex;
    std::int32_t inputType = 0;

    GridIndex FromIndex() const { return {fromIndex.x, fromIndex.y}; }
    GridIndex ToIndex() const { return {toIndex.x, toIndex.y}; }
    pw::INPUT_TYPE InputType() const { return static_cast<pw::INPUT_TYPE>(inputType); }
    ENG_FIELDS(fromIndex, toIndex, inputType)
};

class NetworkHub : public eng::Component,
                   public MatchOnline,
                   public BoardOnline,
                   public RecipeOnline {
public:
    static constexpr std::int32_t kOpMoveSwap = OpCode::MOVE_SWAP;

    // --- events, raised on the main thread ---
    // The handshake is complete on this phone (also after a rematch's).
    static inline eng::Event<> OnMatchStart;
    static inline eng::Event<const MoveSwapData&> OnMoveSwap;
    static inline eng::Event<> OnMoveStart;
    // The other phone's 6000 (the count lives in PlayersReady).
    static inline eng::Event<> OnTurnReady;
    // The ready count is complete: the turn starts.
    static inline eng::Event<> OnTurnStart;
    static inline eng::Event<const FoodmojiNetworkData&> OnFoodmoji;
    static inline eng::Event<> OnRematchRequest;
    static inline eng::Event<> OnRematchCancel;
    // The other phone left or timed out.
    // The match is gone for this phone: left, timed out (1004 sent), the
    // socket closed, the server ended it, or the other phone left after
    // the match was over.
    static inline eng::Event<> OnMatchDropped;
    static inline eng::Event<> OnServerMatchEnd;
    // Every State change, with the new state (the reconnecting overlay).
    static inline eng::Event<NetworkHubState> OnStateChanged;

    // --- wiring ---
    // The socket; null detaches. Without one and without sendMatchState,
    // sends are logged and dropped.
    void setTransport(MatchTransport* transport);
    MatchTransport* Transport() const { return transport_; }
    // A hook that takes every send in place of the socket (tests, tools).
    std::function<void(std::int32_t, const std::string&)> sendMatchState;
    // Where work from other threads goes; the action queue when unset (run
    // at once when there is none: a single-threaded tool or test).
    std::function<void(std::function<void()>)> post;
    // Closes the socket (PlayerTimeout); the transport's when unset.
    std::function<void()> disconnectSocket;
    // Seconds on a steady clock (the frames' resend timing); the system's
    // when unset.
    std::function<double()> clock;

    // --- socket events (any thread) ---
    void HandleMatchState(const platform::MatchState& message);
    void HandleMatchPresence(const platform::MatchPresenceEvent& presence);
    void HandleDisconnect();
    // Main thread: the matchmaker joined a match (after a matched
    // notification or a rejoin); none when the join failed.
    void HandleMatchJoined(const std::optional<platform::Match>& match);

    // --- the match ---
    const std::optional<platform::Match>& Match() const { return match_; }
    bool HasMatch() const { return match_.has_value(); }
    // A search's opening handshake left unfinished this long is given up.
    static constexpr double kHandshakeGiveUp = 30.0;
    // Whether a joined server match is held (the start-up screen rejoins it).
    bool HoldsMatch() const { return holdsMatch_ || match_.has_value(); }
    // False also lets go of the match record (the player quit it).
    void setHoldsMatch(bool holds);
    bool IsHost() const { return relationship_ == ServerRelationship::Host; }
    // The opponent's user id as this phone accepted it ("" before).
    const std::string& OpponentUserID() const { return opponentUserId_; }
    // This phone's server user id (GameServer's when unset).
    std::string LocalUserID() const;
    std::function<std::string()> localUserId;
    // This phone's server user name for its profile (GameServer's when unset).
    std::function<std::string()> localUserName;
    // Joins the held match again by its id (the matchmaker's rejoin); the
    // join comes back through HandleMatchJoined.
    std::function<void(const std::string& matchId)> rejoinMatch;
    // The preferences key of the running match (its id, role, opponent and
    // tuning): a phone restarted within the turn time-out rejoins it.
    static constexpr const char* kRejoinMatchKey = "network.rejoinMatch";

    // A match against a person: online play on and no computer put in.
    bool IsActive() const override { return IsEnabled && !InjectedAI; }
    bool InjectedAI = false;
    static bool IsActiveNow() { return instance_ && instance_->IsActive(); }

    void setHostRemoteGameplayData(const app::RemoteGameplayData& data) { hostData_ = data; }
    const app::RemoteGameplayData& RemoteGameplayData() const override;
    static const app::RemoteGameplayData& CurrentRemoteGameplayData();

    // --- sending ---
    // Dropped silently while no match is held.
    void SendMatchState(std::int32_t opCode, const std::string& json) override;
    void SendMoveSwap(const MoveSwapData& data);
    void SendMoveRecipe(const MoveRecipeData& data);
    void SendFoodmoji(const FoodmojiNetworkData& data);
    void SendMatchEnd() override { SendMatchState(OpCode::MATCH_END, ""); }
    void SendMatchForceEnd() { SendMatchState(OpCode::MATCH_FORCE_END, ""); }
    void SendMoveStart() { SendMatchState(OpCode::MOVE_START, ""); }
    void SendMoveTimeout() override { SendMatchState(OpCode::MOVE_TIMEOUT, ""); }
    // State back to BothConnected, 1004, then OnMatchDropped.
    void SendMatchTimeout() override;
    // 6000, then this phone's ready is counted.
    void SendTurnReady();
    // Votes + 1 / − 1, then 5000 / 5001.
    void SendRematchRequest();
    void SendRematchCancel();
    // State Reconnecting, then 5002.
    void SendFullStateRequest();
    // The running match's snapshot (5003); the state goes to OtherRebuilding.
    void SendFullStateResponse() override;
    FullStateData GetCurrentFullStateData() const;

    // Sends again what the other phone has not acknowledged (when due) and
    // hands on the held frames the match is ready for. Every frame.
    void PumpFrames();
    // Received frames waiting for the match to be ready for them.
    std::size_t FramesWaiting() const { return inbox_.size(); }
    const MatchFrames& Frames() const { return frames_; }

    // A message whose sender has been checked, on the main thread: its
    // payload is checked against the match and it is acted on or refused.
    void ReceiveMatchState(std::int32_t opCode, const std::string& json);
    // What the checks see of the running match.
    MessageContext CheckContext() const;

    // --- presence ---
    // The other phone is taken as gone: online play off, OnPlayerLeave, and
    // in a match the computer takes the other player's place.
    void PlayerTimeout() override;
    void InjectAI();
    virtual void OnGameStateGameplayAwake();
    int gameplayAwakeCalls() const { return gameplayAwakeCalls_; }
    // Clears the match record of the last search (the search screen opens).
    void Reset();
    // Stops the search, leaves the held match (it is then no longer held)
    // and, with `openHub`, opens the main hub (a quit goes to the end screen).
    void LeaveMatch(bool openHub = true);
    // Leaving the game during an online match counts as losing the connection.
    void OnApplicationFocus(bool focused);
    void OnApplicationQuit();

    // --- counts ---
    int PlayersReady() const { return playersReady_; }
    void setPlayersReady(int count);
    int RematchUpvotes() const { return rematchUpvotes_; }
    void setRematchUpvotes(int votes);

    // The two match profiles, the id of the player who starts (sent by the
    // host) and the agreed level.
    app::AccountData LocalAccountData;
    app::AccountData OtherAccountData;
    std::string FirstPlayerUserID;
    LevelRecord LevelData;
    const LevelRecord& AgreedLevel() const override { return LevelData; }
    std::optional<Grid::CellLayout> RejoinBoard(VirtualGrid& board, LevelManager& levels,
                                                const FullStateData& state) const override {
        return BoardRejoin::Rejoin(board, levels, state);
    }
    bool IsRematch = false;
    // The host won the match just played (the rematch's first mover); the
    // results screen sets it.
    std::function<bool()> localPlayerWonLastMatch;

    ~NetworkHub() override;
    static NetworkHub* Instance() { return instance_; }

    NetworkHubState State = NetworkHubState::Idle;
    // Sets State with the log line; may start a turn whose count is complete.
    void setState(NetworkHubState state) override;
    NetworkHubState OnlineState() const override { return State; }
    const std::string& FirstPlayer() const override { return FirstPlayerUserID; }
    const app::AccountData& LocalProfile() const override { return LocalAccountData; }
    const app::AccountData& OtherProfile() const override { return OtherAccountData; }
    const app::RemoteGameplayData& MatchTuning() const override { return RemoteGameplayData(); }
    void GameSession(std::function<void(std::optional<platform::GameSession>)> done) override;
    void StopSending() override { IsEnabled = false; }
    bool IsEnabled = true;

    void awake() override;
    void onDestroy() override;
    // A desktop window that loses focus goes on running (and two windows of
    // one test take turns at it), so only quitting reaches the hub from the
    // engine; OnApplicationFocus is for a platform whose app really leaves.
    void onApplicationQuit() override { OnApplicationQuit(); }
    void update() override { PumpFrames(); }

private:
    // Gives up the world's registrations (and Instance) that are this hub's.
    void leaveWorld();
    void postToMain(std::function<void()> action);
    double now() const;
    // The send itself, after any numbering.
    void sendRaw(std::int32_t opCode, const std::string& json);
    // A numbered frame that arrived from the checked opponent.
    void receiveNumbered(std::int32_t opCode, const std::string& json, const std::string& sender);
    // Whether the match here can take this frame now (see the top).
    bool readyForFrame(std::int32_t opCode) const;
    void deliverFrames();
    // A new match or a rebuilt one: both streams start afresh here.
    void restartFrames();
    // The opening question or answer again while its reply is missing.
    void resendHandshake();
    bool handshakeOpen() const;
    void giveUpHandshake();
    void dispatch(std::int32_t opCode, const std::string& json);
    void onClientData(const std::string& json);
    void onHostData(const std::string& json);
    void onMatchStartReceived();
    void onMatchTimeoutReceived();
    void onFullStateRequest();
    void onFullStateSend(const std::string& json);
    void onServerMatchEnd();
    void onPresenceLeave();
    void sendHostData(const std::string& firstPlayer, const std::string& otherPlayer);
    void sendRematchHostData();
    void applyReadyRule();
    // A frame the relay handed over twice: a second 6000 before the turn
    // starts, or a move or move time-out equal to the last one with no move
    // start (2000) between them (every move of the owner starts with one).
    bool isRepeatedFrame(std::int32_t opCode, const std::string& json);
    void clearMatchRecord();
    // Keeps (or forgets) the running match's id across a restart.
    void rememberMatch(bool running);
    void restoreMatch();
    std::string localName(bool asClient) const;

    static inline NetworkHub* instance_ = nullptr;
    MatchTransport* transport_ = nullptr;
    std::optional<platform::Match> match_;
    ServerRelationship relationship_ = ServerRelationship::Client;
    std::string opponentUserId_;
    // The checked sender of the message being handled.
    std::string currentSender_;
    // The host's last 1001 (sent or, on the client, received).
    std::string lastHostData_;
    // A host that sent 1001 and waits for 1002.
    bool awaitingStart_ = false;
    // The client's 1000 of this match, and when the handshake was sent.
    std::string lastClientData_;
    double handshakeSentAt_ = 0;
    double lastHandshakeSend_ = 0;
    // Repeated frames of a relay (see isRepeatedFrame).
    bool otherReadyCounted_ = false;
    bool moveStarted_ = false;
    std::int32_t lastMoveOp_ = 0;
    std::string lastMovePayload_;
    MatchFrames frames_;
    struct Inbound {
        MatchFrames::Frame frame;
        std::string sender;
    };
    std::deque<Inbound> inbox_;
    bool delivering_ = false;
    int gameplayAwakeCalls_ = 0;
    int playersReady_ = 0;
    int rematchUpvotes_ = 0;
    bool holdsMatch_ = false;
    app::RemoteGameplayData hostData_;
};

}  // namespace app
