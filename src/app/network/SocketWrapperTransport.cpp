#include "app/network/SocketWrapperTransport.h"

#include <optional>
#include <utility>

#include "app/network/Matchmaker.h"
#include "app/network/SocketWrapper.h"

namespace app {

SocketWrapperTransport::~SocketWrapperTransport() { detach(); }

void SocketWrapperTransport::detach() {
    if (stateHandler_) SocketWrapper::OnMatchState.remove(stateHandler_);
    if (presenceHandler_) SocketWrapper::OnMatchPresence.remove(presenceHandler_);
    if (disconnectHandler_) SocketWrapper::OnDisconnect.remove(disconnectHandler_);
    stateHandler_ = presenceHandler_ = disconnectHandler_ = 0;
}

void SocketWrapperTransport::setMatchEvents(Events events) {
    detach();
    if (events.matchState) stateHandler_ = SocketWrapper::OnMatchState.add(events.matchState);
    if (events.matchPresence)
        presenceHandler_ = SocketWrapper::OnMatchPresence.add(events.matchPresence);
    if (events.disconnected) disconnectHandler_ = SocketWrapper::OnDisconnect.add(events.disconnected);
}

void SocketWrapperTransport::sendMatchState(const std::string& matchId, std::int64_t opCode,
                                            const std::string& data) {
    socket_.SendMatchStateAsync(matchId, opCode, data);
}

void SocketWrapperTransport::leaveMatch(const std::string& matchId, std::function<void()> done) {
    std::optional<platform::Match> match;
    if (!matchId.empty()) {
        match.emplace();
        match->matchId = matchId;
    }
    socket_.LeaveMatchAsync(match, std::move(done));
}

void SocketWrapperTransport::stopMatchmaking(std::function<void()> done) {
    matchmaker_.Stop(std::move(done));
}

void SocketWrapperTransport::disconnect() { socket_.DisconnectAsync(); }

}  // namespace app
