/*
 * Runs the search as a small state machine around one ticket: Start requests it, Stop removes it
 * or marks it for removal once the answer is in, and a match or a disconnect ends the search. The
 * wanted_ flag stands beside the state because a stopped search can still be waiting for the
 * server. HandleMatched uses both to decide whether the found match is joined for play or joined
 * and left. Callbacks that touch the object test the weak alive pointer first, as answers may come
 * after it is destroyed.
 */
#include "app/network/Matchmaker.h"

#include <map>
#include <memory>
#include <utility>

#include "app/network/SocketWrapper.h"
#include "engine/log.h"

namespace app {

namespace {

// Replaces the first "{0}" only; a pattern without one is returned as it is.
std::string fill(std::string pattern, const std::string& value) {
    const auto at = pattern.find("{0}");
    if (at != std::string::npos) pattern.replace(at, 3, value);
    return pattern;
}

}  // namespace

Matchmaker::Matchmaker(Services services) : services_(std::move(services)) {
    std::weak_ptr<bool> alive = alive_;
    socketEvents_.add(SocketWrapper::OnMatchmakerMatched.subscribe(
        [this, alive](const platform::MatchmakerMatched& m) {
            // The match is captured by copy, since the event passes a reference and the posted
            // action may run after the event has returned. The alive test sits inside the action
            // because the object can go between posting and running.
            post([this, alive, m] {
                if (alive.lock()) HandleMatched(m);
            });
        }));
    socketEvents_.add(SocketWrapper::OnDisconnect.subscribe([this, alive] {
        post([this, alive] {
            if (alive.lock()) HandleDisconnect();
        });
    }));
}

Matchmaker::~Matchmaker() {
    // Expires the weak pointers before the members are destroyed, so a callback arriving from here
    // on leaves the object alone.
    alive_.reset();
}

void Matchmaker::post(Action action) const {
    if (services_.post)
        services_.post(std::move(action));
    else
        action();
}

std::string Matchmaker::Query(int kingdom) {
    return fill(kKingdomTerm, std::to_string(kingdom)) + " " + fill(kBuildTerm, kBuild);
}

void Matchmaker::Start(Action done) {
    if (!done) done = [] {};
    // A repeated Start keeps the running search and completes at once, without a second ticket.
    if (state_ == MatchMakerState::Matching || state_ == MatchMakerState::RequestingTicket) {
        done();
        return;
    }
    state_ = MatchMakerState::RequestingTicket;
    wanted_ = true;
    const int kingdom = services_.kingdom ? services_.kingdom() : 0;
    const std::map<std::string, std::string> strings{{"version-long", kBuild}};
    const std::map<std::string, double> numbers{{"kingdom", static_cast<double>(kingdom)}};
    eng::Log::info("[Matchmaker] Searching: " + Query(kingdom));
    std::weak_ptr<bool> alive = alive_;
    services_.socket->AddMatchmakerAsync(
        Query(kingdom), kPlayers, kPlayers, strings, numbers,
        [this, alive, done](std::optional<std::string> ticket) {
            if (!alive.lock()) return;
            ticket_ = ticket;
            if (state_ == MatchMakerState::RequestingTicket) {
                state_ = MatchMakerState::Matching;
            } else if (state_ == MatchMakerState::CancellingTicket) {
                // Stop was called while the request was under way, when there was no ticket to
                // remove; now that the answer is here the removal can be sent.
                removeTicket({});
            }
            done();
        });
}

void Matchmaker::Stop(Action done) {
    if (!done) done = [] {};
    // Cleared before any answer: in the Matching case the state stays Matching until the removal
    // is confirmed, so a match arriving in between is recognised as unwanted by this flag alone.
    wanted_ = false;
    switch (state_) {
        case MatchMakerState::NotMatching:
        case MatchMakerState::CancellingTicket:
            done();
            return;
        case MatchMakerState::Matching:
            removeTicket(std::move(done));
            return;
        case MatchMakerState::RequestingTicket:
            // Completes without waiting for the ticket; the callback in Start finds this state and
            // does the removal.
            state_ = MatchMakerState::CancellingTicket;
            done();
            return;
    }
}

void Matchmaker::removeTicket(Action done) {
    std::weak_ptr<bool> alive = alive_;
    services_.socket->RemoveMatchmakerAsync(ticket_, [this, alive, done = std::move(done)] {
        if (!alive.lock()) return;
        // A new search may have begun meanwhile only once this one ended.
        if (state_ == MatchMakerState::Matching || state_ == MatchMakerState::CancellingTicket) {
            state_ = MatchMakerState::NotMatching;
            ticket_.reset();
        }
        if (done) done();
    });
}

void Matchmaker::HandleMatched(const platform::MatchmakerMatched& matched) {
    const bool searching =
        state_ == MatchMakerState::RequestingTicket || state_ == MatchMakerState::Matching;
    // A match counts as ours unless both tickets are known and differ: holding "a", a match for
    // "b" is refused, while one that names no ticket, or comes before ours is known, is accepted.
    const bool ours = !ticket_ || matched.ticket.empty() || matched.ticket == *ticket_;
    // Must be worked out before the lines below reset the ticket, the state and the flag it is
    // built from.
    const bool wanted = wanted_ && searching && ours;
    ticket_.reset();
    state_ = MatchMakerState::NotMatching;
    wanted_ = false;
    std::weak_ptr<bool> alive = alive_;
    if (!wanted) {
        eng::Log::info("[Matchmaker] A match found after the search ended is left");
        // The callback captures the socket and not this object, so the unwanted match is left even
        // if the matchmaker has gone by the time the join is answered.
        SocketWrapper* socket = services_.socket;
        socket->JoinMatchAsync(&matched, [socket](std::optional<platform::Match> match) {
            socket->LeaveMatchAsync(match, {});
        });
        return;
    }
    // Raised before the join is requested, so listeners hear of the opponent first and of the
    // outcome, including a failed join, through OnMatchJoined.
    OnMatchmakerMatched.raise(matched);
    services_.socket->JoinMatchAsync(&matched, [alive](std::optional<platform::Match> match) {
        if (!alive.lock()) return;
        eng::Log::info(match ? "[Matchmaker] Joined match " + match->matchId
                             : std::string("[Matchmaker] The found match could not be joined"));
        OnMatchJoined.raise(match);
    });
}

// Only the local search is forgotten; no removal is sent, as the connection it would use is lost.
void Matchmaker::HandleDisconnect() {
    state_ = MatchMakerState::NotMatching;
    ticket_.reset();
    wanted_ = false;
}

// Goes straight to the join by id and leaves the search state, the ticket and wanted_ untouched.
void Matchmaker::RejoinMatch(const std::string& matchId, Action done) {
    std::weak_ptr<bool> alive = alive_;
    services_.socket->JoinMatchAsync(matchId, [alive, done](std::optional<platform::Match> match) {
        if (!alive.lock()) return;
        OnMatchJoined.raise(match);
        if (done) done();
    });
}

void Matchmaker::resetEventsForTests() {
    OnMatchmakerMatched.clear();
    OnMatchJoined.clear();
}

}  // namespace app
