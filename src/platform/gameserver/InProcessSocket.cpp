/*
 * Answers each socket request with a fixed outcome through answerLater. The queued answers hold
 * the callback and the error text but not the socket, so they do not depend on its lifetime.
 */
#include "platform/gameserver/InProcessSocket.h"

#include <utility>

#include "platform/LaterAnswer.h"

namespace platform {

// Only the pointer is captured, so message must outlive the queued answer; the class's string
// constants do.
void InProcessSocket::fail(Done done, const char* message) {
    answerLater(world_, 0, [done = std::move(done), message] {
        if (done) done(SocketError{-1, message});
    });
}

void InProcessSocket::connect(const GameSession&, bool, int, Done done) {
    fail(std::move(done), kNoServer);
}

// Closing succeeds even though no connection was ever made: an empty optional means no error.
void InProcessSocket::close(bool, Done done) {
    answerLater(world_, 0, [done = std::move(done)] {
        if (done) done(std::nullopt);
    });
}

// Cannot use fail(), as this callback takes a result before the error.
void InProcessSocket::addMatchmaker(const MatchmakerRequest&, TicketDone done) {
    answerLater(world_, 0, [done = std::move(done)] {
        if (done) done(std::nullopt, SocketError{-1, kNotConnected});
    });
}

void InProcessSocket::removeMatchmaker(const std::string&, Done done) {
    fail(std::move(done), kNotConnected);
}

void InProcessSocket::joinMatchByToken(const std::string&, MatchDone done) {
    answerLater(world_, 0, [done = std::move(done)] {
        if (done) done(std::nullopt, SocketError{-1, kNotConnected});
    });
}

void InProcessSocket::joinMatch(const std::string& matchId, MatchDone done) {
    joinMatchByToken(matchId, std::move(done));
}

void InProcessSocket::leaveMatch(const std::string&, Done done) {
    fail(std::move(done), kNotConnected);
}

void InProcessSocket::sendMatchState(const std::string&, std::int64_t, const std::string&,
                                     Done done) {
    fail(std::move(done), kNotConnected);
}

}  // namespace platform
