// The hub every socket reports to: it counts the open sockets, reads each
// envelope and routes it to the matchmaker or the relayed matches, answers
// pings, and turns malformed envelopes into error envelopes without closing
// the socket. A socket that goes away leaves its matches and drops its
// tickets. Runs on the io_context's one thread.
#pragma once

#include "server/realtime/Matchmaker.h"
#include "server/realtime/RealtimeLog.h"
#include "server/realtime/RealtimeServer.h"
#include "server/realtime/RelayedMatches.h"

#include <atomic>
#include <memory>
#include <string>
#include <unordered_map>

namespace qgs {

class Session;

class RealtimeHub : public std::enable_shared_from_this<RealtimeHub> {
public:
    RealtimeHub(boost::asio::io_context& io, RealtimeSettings settings);

    const RealtimeSettings& settings() const { return settings_; }
    const RealtimeLog& log() const { return log_; }

    void Accept(boost::beast::tcp_stream stream,
                boost::beast::http::request<boost::beast::http::string_body> upgrade, Identity who);
    void Opened(const std::shared_ptr<Session>& session);
    void Received(Session& session, std::string_view text);
    void Closed(Session& session);
    void Shutdown();

    std::size_t OpenSockets() const { return sockets_.load(); }
    std::size_t OpenMatches() const { return matches_.Open(); }

private:
    void Deliver(const std::string& sessionId, std::shared_ptr<const std::string> text);
    void Reply(Session& session, std::string text);
    void Refuse(Session& session, std::string_view cid, WireError code, std::string_view why);
    void MatchmakerAdd(Session& session, std::string_view cid, const nlohmann::json& request);
    void MatchmakerRemove(Session& session, std::string_view cid, const nlohmann::json& request);
    void Refuse(boost::beast::tcp_stream stream);

    boost::asio::io_context& io_;
    RealtimeSettings settings_;
    RealtimeLog log_;
    Matchmaker matchmaker_;
    RelayedMatches matches_;
    std::unordered_map<std::string, std::weak_ptr<Session>> sessions_;
    std::atomic<std::size_t> sockets_{0};
    bool stopped_ = false;
};

}  // namespace qgs
