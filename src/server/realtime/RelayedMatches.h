// Relayed matches: the server keeps only who is in each match and hands each
// member's data to the others. The matchmaker prepares a match for the users
// it paired and gives them one token; the first join by that token opens the
// match, and from then on those users (only they) may join by token or by id
// while it is open. A match opened by one member whose peers never come
// within the peer time-out is ended with op code 9000 to that member; once
// every matched user has joined the match is running and the server never
// sends 9000 into it. The last member out ends the match.
#pragma once

#include "server/realtime/RealtimeLog.h"
#include "server/realtime/RealtimeServer.h"
#include "server/realtime/Wire.h"

#include <boost/asio/steady_timer.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/realtime/RelayFaults.h"

namespace qgs {

// The op code only the server sends: the match ended before it started.
inline constexpr std::int64_t kServerMatchEndOpCode = 9000;

class RelayedMatches {
public:
    // Queues a text for a socket; it must not call back into this object (a
    // socket it drops leaves its matches later), since members are being walked.
    using Deliver =
        std::function<void(const std::string& sessionId, std::shared_ptr<const std::string>)>;

    RelayedMatches(boost::asio::io_context& io, const RealtimeSettings& settings, Deliver deliver,
                   const RealtimeLog& log);
    ~RelayedMatches();

    bool Full() const { return matches_.size() >= settings_.maxMatches; }
    // A match waiting for `users`; returns its token.
    std::string Prepare(const std::vector<Presence>& users);

    // Each returns the reply envelope for the requester.
    std::string Join(const Presence& who, std::string_view cid, const nlohmann::json& request);
    std::string Leave(const Presence& who, std::string_view cid, const nlohmann::json& request);
    // Empty on success (data sends are not answered), else an error envelope.
    std::string Send(const Presence& who, std::string_view cid, const nlohmann::json& request);

    void SessionClosed(const std::string& sessionId);
    void Clear();

    // Read from any thread.
    std::size_t Open() const { return open_.load(); }

private:
    enum class Phase { Prepared, Waiting, Running };
    struct Match {
        std::string id;
        std::string token;
        std::map<std::string, std::string> invited;  // user id -> name
        std::set<std::string> everJoined;            // user ids
        std::vector<Presence> members;
        Phase phase = Phase::Prepared;
        // What the relay carried, logged when the match ends (docs/scale.md).
        std::size_t relayed = 0;
        std::size_t relayedBytes = 0;
        boost::asio::steady_timer timer;
        explicit Match(boost::asio::io_context& io) : timer(io) {}
    };

    std::string Refuse(const Presence& who, std::string_view cid, WireError code,
                       std::string_view message) const;
    std::string Admit(Match& match, const Presence& who, std::string_view cid);
    void RemoveMember(Match& match, const std::string& sessionId);
    void Broadcast(const Match& match, const std::string& exceptSession,
                   std::shared_ptr<const std::string> text);
    void End(const std::string& matchId);
    void Arm(Match& match, std::chrono::milliseconds after);
    void OnTimer(const std::string& matchId);

    boost::asio::io_context& io_;
    const RealtimeSettings& settings_;
    Deliver deliver_;
    // Test switches only; a normal run delivers every frame at once.
    RelayFaults faults_;
    const RealtimeLog& log_;
    std::unordered_map<std::string, std::unique_ptr<Match>> matches_;
    std::unordered_map<std::string, std::string> tokens_;               // token -> match id
    std::unordered_map<std::string, std::set<std::string>> bySession_;  // session -> match ids
    std::atomic<std::size_t> open_{0};
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qgs
