// The realtime socket over the network: a WebSocket to "/ws" with the
// session's token, carrying JSON envelopes. A request carries a "cid" and
// its reply (or an error envelope) carries the same; the server's own
// messages (matchmaker matched, match data, match presence events, pings)
// carry none. Match data travels base64-encoded with its op code as a
// decimal string.
//
// The socket owns a network thread; notifications and answers come there.
// Connecting has its own time-out; each request has the request time-out.
// A connection lost without a close is retried up to the reconnect count
// (with the same token, a growing pause between tries; the count starts
// again once a connection has held for `stableAfter`); then the socket
// reports the error "connection lost" and the disconnect. While connected
// it pings the server every ping interval; a ping that gets no pong within
// the request time-out counts as a lost connection. A reply that cannot be
// read is logged and dropped; it never ends the connection.
//
// Destroying it (from any thread, its own included) leaves unanswered what
// it has not answered by then, and it notifies nothing more.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "platform/gameserver/RealtimeSocket.h"

namespace platform {

class IoThread;

struct SocketOptions {
    std::string host = "127.0.0.1";
    int port = 7350;
    std::chrono::milliseconds requestTimeout{3000};
    int reconnectCount = 3;
    std::chrono::milliseconds reconnectPause{500};  // times the attempt number
    std::chrono::milliseconds pingInterval{10000};
    std::chrono::milliseconds stableAfter{10000};  // a connection this old retries afresh
    std::size_t maxMessageBytes = 4 * 1024 * 1024;
};

class NakamaSocket : public RealtimeSocket {
public:
    explicit NakamaSocket(SocketOptions options);
    ~NakamaSocket() override;

    void setListener(SocketListener listener) override;
    void connect(const GameSession& session, bool appearOnline, int timeoutMs, Done done) override;
    void close(bool notify, Done done) override;
    bool isConnected() const override;

    void addMatchmaker(const MatchmakerRequest& request, TicketDone done) override;
    void removeMatchmaker(const std::string& ticket, Done done) override;
    void joinMatchByToken(const std::string& token, MatchDone done) override;
    void joinMatch(const std::string& matchId, MatchDone done) override;
    void leaveMatch(const std::string& matchId, Done done) override;
    void sendMatchState(const std::string& matchId, std::int64_t opCode, const std::string& data,
                        Done done) override;

    struct Impl;

private:
    std::unique_ptr<IoThread> io_;
    std::shared_ptr<Impl> impl_;
};

}  // namespace platform
