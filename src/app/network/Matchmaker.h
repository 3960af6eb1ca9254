// Finds one opponent on the game server's matchmaker and joins the match
// the server makes for the two. It holds the one outstanding ticket, lets a
// search be stopped at any moment (also while the ticket is still being
// requested) and joins an interrupted match again by its id. Two players
// meet only in the same kingdom and on the same build: both are required
// terms of the query.
//
// A match the server finds after the search was stopped (the player chose
// the computer, went back, or the socket went) is joined only to be left at
// once, so the other phone sees a leave rather than a partner that never
// answers; OnMatchJoined is not raised for it.
//
// Main thread, except the socket's matched and disconnect notifications,
// which are posted here.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/event.h"
#include "engine/subscriptions.h"
#include "platform/gameserver/RealtimeSocket.h"

namespace app {

class SocketWrapper;

class Matchmaker {
public:
    enum class MatchMakerState : std::int32_t {
        NotMatching = 0,
        RequestingTicket = 1,
        CancellingTicket = 2,
        Matching = 3,
    };

    static constexpr const char* kBuild = "1.0.17-135";
    static constexpr const char* kKingdomTerm = "+properties.kingdom:{0}";
    static constexpr const char* kBuildTerm = "+properties.version-long:{0}";
    static constexpr int kPlayers = 2;

    using Action = std::function<void()>;
    struct Services {
        SocketWrapper* socket = nullptr;
        // The kingdom of the player's save.
        std::function<int()> kingdom;
        // Runs an action on the main thread later.
        std::function<void(Action)> post;
    };

    // Main thread.
    static inline eng::Event<const platform::MatchmakerMatched&> OnMatchmakerMatched;
    // The joined match, or none when the join failed.
    static inline eng::Event<const std::optional<platform::Match>&> OnMatchJoined;

    explicit Matchmaker(Services services);
    ~Matchmaker();
    Matchmaker(const Matchmaker&) = delete;
    Matchmaker& operator=(const Matchmaker&) = delete;

    // Completes when the ticket request has been answered.
    void Start(Action done = {});
    // Completes when the search is stopped or marked for cancelling.
    void Stop(Action done = {});
    // Completes after OnMatchJoined was raised.
    void RejoinMatch(const std::string& matchId, Action done = {});

    MatchMakerState State() const { return state_; }
    bool IsNotMatching() const { return state_ == MatchMakerState::NotMatching; }
    bool IsRequestingTicket() const { return state_ == MatchMakerState::RequestingTicket; }
    bool IsCancellingTicket() const { return state_ == MatchMakerState::CancellingTicket; }
    bool IsMatching() const { return state_ == MatchMakerState::Matching; }
    const std::optional<std::string>& MatchmakerTicket() const { return ticket_; }

    // "+properties.kingdom:3 +properties.version-long:1.0.17-135" for 3.
    static std::string Query(int kingdom);

    // The socket's notifications, on the main thread.
    void HandleMatched(const platform::MatchmakerMatched& matched);
    void HandleDisconnect();

    static void resetEventsForTests();

private:
    void removeTicket(Action done);
    void post(Action action) const;

    Services services_;
    MatchMakerState state_ = MatchMakerState::NotMatching;
    std::optional<std::string> ticket_;
    // A search the player still wants: set by Start, cleared by Stop and by
    // a lost socket.
    bool wanted_ = false;
    // Cleared when the matchmaker goes, so late posts do nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    eng::Subscriptions socketEvents_;  // last: ends before what its handlers use
};

}  // namespace app
