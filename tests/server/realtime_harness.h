// A realtime server on 127.0.0.1 for the tests: a tiny listener that reads
// each /ws upgrade, takes the token as the user id, and hands the socket
// over; and a Beast WebSocket client with bounded waits.
#pragma once

#include "server/realtime/RealtimeServer.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace qgs::test {

using namespace std::chrono_literals;

class RealtimeHarness {
public:
    explicit RealtimeHarness(RealtimeSettings settings = {});
    ~RealtimeHarness();
    RealtimeHarness(const RealtimeHarness&) = delete;
    RealtimeHarness& operator=(const RealtimeHarness&) = delete;

    unsigned short port() const { return port_; }
    RealtimeServer& server() { return *server_; }
    // Waits (bounded) until the predicate holds on the server's counters.
    bool WaitFor(const std::function<bool(const RealtimeServer&)>& done,
                 std::chrono::milliseconds limit = 3s);
    void Stop();

private:
    void AcceptNext();

    boost::asio::io_context io_;
    std::unique_ptr<RealtimeServer> server_;
    boost::asio::ip::tcp::acceptor acceptor_;
    unsigned short port_ = 0;
    std::thread thread_;
    std::atomic<bool> finished_{false};
    bool stopped_ = false;
};

class WsClient {
public:
    WsClient();
    ~WsClient();

    // The token becomes the user id ("name-<token>" the user name).
    bool Connect(unsigned short port, const std::string& token,
                 std::chrono::milliseconds limit = 3s);
    bool SendText(const std::string& text, bool binary = false);
    bool Send(const nlohmann::json& envelope) { return SendText(envelope.dump()); }
    // Sends with a fresh cid and waits for the envelope carrying it.
    std::optional<nlohmann::json> Request(nlohmann::json envelope,
                                          std::chrono::milliseconds limit = 3s);
    // The next envelope without a cid that has `key`, skipping none of the others.
    std::optional<nlohmann::json> Next(const std::string& key,
                                       std::chrono::milliseconds limit = 3s);
    std::optional<nlohmann::json> NextAny(std::chrono::milliseconds limit = 3s);
    // True when nothing arrives for `quiet`.
    bool Silent(std::chrono::milliseconds quiet = 300ms);
    bool Open() const { return open_; }
    void Close();  // close frame
    void Drop();   // the TCP connection cut without a close frame

private:
    void Read();
    std::optional<nlohmann::json> Take(const std::function<bool(const nlohmann::json&)>& wanted,
                                       std::chrono::milliseconds limit);

    boost::asio::io_context io_;
    boost::beast::websocket::stream<boost::asio::ip::tcp::socket> ws_;
    boost::beast::flat_buffer buffer_;
    std::deque<nlohmann::json> inbox_;
    bool open_ = false;
    bool reading_ = false;
    int nextCid_ = 1;
};

// The match_data envelope's payload decoded from base64.
std::string DataOf(const nlohmann::json& matchData);

// The game's matchmaker ticket: one kingdom, one build, two players.
nlohmann::json GameTicket(int kingdom);
// A match_data_send envelope with the payload in base64.
nlohmann::json DataSend(const std::string& matchId, std::int64_t opCode,
                        const std::string& payload);

}  // namespace qgs::test
