// The realtime side of the game server: WebSocket sessions speaking JSON
// envelopes, the matchmaker that pairs tickets, and relayed matches whose
// members see each other's presence and data. The HTTP listener verifies the
// session token and hands each accepted /ws upgrade to Accept(); everything
// after that runs on the listener's io_context, which one thread runs, so no
// state here needs a lock; Accept and Shutdown may be called from any thread.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "server/realtime/RelayFaults.h"

namespace qgs {

struct Identity {
    std::string userId;
    std::string username;
};

// Levels as the server's own log numbers them.
enum class RealtimeLogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

struct RealtimeSettings {
    // Largest WebSocket message handled; a larger one is skipped unread and
    // answered with an error envelope, the socket kept. Past the hard limit
    // the socket is closed instead.
    std::size_t maxFrameBytes = 64 * 1024;
    std::size_t hardFrameBytes = 8 * 1024 * 1024;
    // Largest decoded match data payload.
    std::size_t maxPayloadBytes = 32 * 1024;
    // Open matchmaker tickets one user may hold at once.
    std::size_t maxTicketsPerUser = 3;
    // Largest max_count a ticket may ask for.
    int maxMatchSize = 8;
    // Open matches and sockets the server holds at once.
    std::size_t maxMatches = 20000;
    std::size_t maxSockets = 40000;
    // Outgoing messages queued on one socket before it is dropped as too slow.
    std::size_t maxQueuedMessages = 1024;
    // A socket silent this long is pinged; silent as long again, it is closed.
    std::chrono::milliseconds idleTimeout{60000};
    // A matched member left alone this long, its peer never having joined,
    // is told the peer is gone (op code 9000).
    std::chrono::milliseconds peerJoinTimeout{15000};
    // A matched token unused this long stops working.
    std::chrono::milliseconds matchedTokenLifetime{60000};
    // Test switches ("realtime": {"test": {...}}): faults injected into
    // relayed match data, and "ping_server" answering alive:false (always,
    // or while a named file exists, so a test can turn it on mid-match).
    RelayFaultSettings faults;
    bool pingAlive = true;
    std::string pingDeadWhileFile;
    // Where log lines go; none means warnings and errors on stderr.
    RealtimeLogLevel logLevel = RealtimeLogLevel::Info;
    std::function<void(RealtimeLogLevel, std::string_view)> log;
};

class RealtimeServer {
public:
    using TokenCheck = std::function<std::optional<Identity>(std::string_view token)>;

    // `verifyToken` is not consulted today: matched tokens are random and
    // known only to this process, so nothing outside needs to read them.
    RealtimeServer(boost::asio::io_context& io, RealtimeSettings settings, TokenCheck verifyToken);
    ~RealtimeServer();
    RealtimeServer(const RealtimeServer&) = delete;
    RealtimeServer& operator=(const RealtimeServer&) = delete;

    // Takes over an accepted connection whose request is the WebSocket upgrade
    // to /ws; `who` is the token's owner (the caller has verified it).
    void Accept(boost::beast::tcp_stream stream,
                boost::beast::http::request<boost::beast::http::string_body> upgrade, Identity who);
    void Shutdown();  // close every socket, end every match
    std::size_t OpenMatches() const;
    std::size_t OpenSockets() const;

private:
    boost::asio::io_context& io_;
    std::shared_ptr<class RealtimeHub> hub_;
};

}  // namespace qgs
