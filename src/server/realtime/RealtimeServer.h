// The realtime side of the game server: WebSocket sessions speaking JSON
// envelopes, the matchmaker that pairs tickets, and relayed matches whose
// members see each other's presence and data. The HTTP listener verifies the
// session token and hands each accepted /ws upgrade to Accept(); everything
// after that runs on the listener's io_context (one thread), so no state here
// needs a lock.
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

namespace qgs {

struct Identity {
    std::string userId;
    std::string username;
};

struct RealtimeSettings {
    // Largest WebSocket message read from a client; larger ones close nothing,
    // they are answered with an error envelope and skipped.
    std::size_t maxFrameBytes = 64 * 1024;
    // Largest decoded match data payload.
    std::size_t maxPayloadBytes = 16 * 1024;
    // Open matchmaker tickets one user may hold at once.
    std::size_t maxTicketsPerUser = 3;
    // Open matches and sockets the server holds at once.
    std::size_t maxMatches = 20000;
    std::size_t maxSockets = 40000;
    // Outgoing messages queued on one socket before it is dropped as too slow.
    std::size_t maxQueuedMessages = 1024;
    // A matched member left alone this long, its peer never having joined,
    // is told the peer is gone (op code 9000).
    std::chrono::milliseconds peerJoinTimeout{15000};
    // A matched token unused this long stops working.
    std::chrono::milliseconds matchedTokenLifetime{60000};
    // The name this node gives its matches ("<id>.<node>"); empty for relayed ones.
    std::string node;
};

class RealtimeServer {
public:
    using TokenCheck = std::function<std::optional<Identity>(std::string_view token)>;

    RealtimeServer(boost::asio::io_context& io, RealtimeSettings settings, TokenCheck verifyToken);
    ~RealtimeServer();
    RealtimeServer(const RealtimeServer&) = delete;
    RealtimeServer& operator=(const RealtimeServer&) = delete;

    // Takes over an accepted connection whose request is the WebSocket upgrade
    // to /ws; `who` is the token's owner (the caller has verified it).
    void Accept(boost::beast::tcp_stream stream,
                boost::beast::http::request<boost::beast::http::string_body> upgrade,
                Identity who);
    void Shutdown();  // close every socket, end every match
    std::size_t OpenMatches() const;
    std::size_t OpenSockets() const;

    class Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace qgs
