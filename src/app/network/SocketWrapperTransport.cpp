/*
 * Connects the match hub to the socket wrapper and the matchmaker, keeping nothing of its own but
 * the event subscriptions. Incoming events run from the wrapper's class-wide events directly to
 * the given handlers; outgoing calls are forwarded.
 */
#include "app/network/SocketWrapperTransport.h"

#include <optional>
#include <utility>

#include "app/network/Matchmaker.h"
#include "app/network/SocketWrapper.h"

namespace app {

SocketWrapperTransport::~SocketWrapperTransport() = default;

void SocketWrapperTransport::setMatchEvents(Events events) {
    // The old subscriptions go first, so a second call replaces the handlers instead of adding to
    // them.
    matchEvents_.clear();
    if (events.matchState)
        matchEvents_.add(SocketWrapper::OnMatchState.subscribe(events.matchState));
    if (events.matchPresence)
        matchEvents_.add(SocketWrapper::OnMatchPresence.subscribe(events.matchPresence));
    if (events.disconnected)
        matchEvents_.add(SocketWrapper::OnDisconnect.subscribe(events.disconnected));
}

void SocketWrapperTransport::sendMatchState(const std::string& matchId, std::int64_t opCode,
                                            const std::string& data) {
    socket_.SendMatchStateAsync(matchId, opCode, data);
}

void SocketWrapperTransport::leaveMatch(const std::string& matchId, std::function<void()> done) {
    std::optional<platform::Match> match;
    // An empty id leaves the optional unset, which the wrapper takes as no match, so `done` still
    // completes.
    if (!matchId.empty()) {
        match.emplace();
        match->matchId = matchId;
    }
    socket_.LeaveMatchAsync(match, std::move(done));
}

void SocketWrapperTransport::stopMatchmaking(std::function<void()> done) {
    matchmaker_.Stop(std::move(done));
}

void SocketWrapperTransport::disconnect() {
    socket_.DisconnectAsync();
}

}  // namespace app
