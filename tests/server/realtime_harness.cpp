/*
 * Runs a real RealtimeServer on a loopback port and talks to it through a websocket client. The
 * harness accepts sockets on its own thread, reads the upgrade request, makes an identity from the
 * token in its URL and hands the connection to the server. The client has no thread: its
 * io_context advances only inside its own calls, and messages that arrive meanwhile collect in an
 * inbox which Take searches. Destroying the harness stops the server and joins the thread.
 */
#include "realtime_harness.h"

#include "server/realtime/Wire.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

namespace qgs::test {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = boost::asio::ip::tcp;
using nlohmann::json;

namespace {

// Owned by the read's completion handler, so stream, buffer and request stay alive until the
// asynchronous read ends.
struct Upgrade {
    beast::tcp_stream stream;
    beast::flat_buffer buffer;
    http::request<http::string_body> request;
};

// Cuts the value out between "token=", six characters, and the next '&' or the end: in
// "token=ab&x=1" the '&' is at 8, and 8 - 0 - 6 leaves "ab". No percent-decoding is done.
std::string TokenOf(const std::string& target) {
    auto at = target.find("token=");
    if (at == std::string::npos) return {};
    auto end = target.find('&', at);
    return target.substr(at + 6, end == std::string::npos ? std::string::npos : end - at - 6);
}

}  // namespace

namespace {
// Tests that look at the log give their own sink; the others keep stderr quiet.
RealtimeSettings Quiet(RealtimeSettings settings) {
    if (!settings.log) settings.log = [](RealtimeLogLevel, std::string_view) {};
    return settings;
}
}  // namespace

// Port 0 lets the system pick a free port, so harnesses do not collide. The server's own identity
// lookup finds nobody, since identities are passed in with each connection.
RealtimeHarness::RealtimeHarness(RealtimeSettings settings)
    : server_(std::make_unique<RealtimeServer>(
          io_, Quiet(std::move(settings)),
          [](std::string_view) { return std::optional<Identity>(); })),
      acceptor_(io_, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
    port_ = acceptor_.local_endpoint().port();
    // Started before the thread, so that run() finds pending work instead of returning at once.
    AcceptNext();
    thread_ = std::thread([this] {
        io_.run();
        finished_ = true;
    });
}

RealtimeHarness::~RealtimeHarness() {
    Stop();
}

void RealtimeHarness::AcceptNext() {
    acceptor_.async_accept([this](beast::error_code ec, tcp::socket socket) {
        // Closing the acceptor ends up here, and not accepting again lets the io_context run out
        // of work.
        if (ec) return;
        auto up = std::make_shared<Upgrade>(Upgrade{beast::tcp_stream(std::move(socket)), {}, {}});
        // A client that connects but sends no request is dropped after five seconds.
        up->stream.expires_after(std::chrono::seconds(5));
        http::async_read(up->stream, up->buffer, up->request,
                         [this, up](beast::error_code ec, std::size_t) {
                             if (ec) return;
                             std::string token = TokenOf(std::string(up->request.target()));
                             // Returning releases the last owner of the stream, which closes the
                             // connection.
                             if (token.empty()) return;
                             // The token was copied out first, because the request is moved away
                             // here.
                             server_->Accept(std::move(up->stream), std::move(up->request),
                                             Identity{token, "name-" + token});
                         });
        // Listens again without waiting for the upgrade above, so clients can connect side by
        // side.
        AcceptNext();
    });
}

// Polls from the test's thread while the server runs on its own, so the condition may only read
// what the server allows from outside.
bool RealtimeHarness::WaitFor(const std::function<bool(const RealtimeServer&)>& done,
                              std::chrono::milliseconds limit) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (done(*server_)) return true;
        std::this_thread::sleep_for(5ms);
    }
    // One last look, for a condition that came true during the final sleep.
    return done(*server_);
}

void RealtimeHarness::Stop() {
    // The destructor calls this again after an explicit Stop, and joining a thread twice would
    // throw.
    if (stopped_) return;
    stopped_ = true;
    // The acceptor is in use on the io thread, so it is closed there and not from the caller's
    // thread.
    asio::post(io_, [this] {
        beast::error_code ignored;
        acceptor_.close(ignored);
    });
    server_->Shutdown();
    auto until = std::chrono::steady_clock::now() + 5s;
    while (!finished_ && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(5ms);
    // Handlers that have not drained in five seconds are abandoned, otherwise the join would wait
    // on them.
    if (!finished_) io_.stop();
    thread_.join();
}

WsClient::WsClient() : ws_(io_) {}

WsClient::~WsClient() {
    beast::error_code ignored;
    ws_.next_layer().close(ignored);
}

bool WsClient::Connect(unsigned short port, const std::string& token,
                       std::chrono::milliseconds limit) {
    bool done = false;
    // Stays in place if no handler reports before the limit, so running out of time counts as
    // failure.
    beast::error_code result = asio::error::timed_out;
    tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port);
    ws_.next_layer().async_connect(endpoint, [&](beast::error_code ec) {
        if (ec) {
            result = ec;
            done = true;
            return;
        }
        beast::error_code ignored;
        ws_.next_layer().set_option(tcp::no_delay(true), ignored);
        ws_.async_handshake("127.0.0.1", "/ws?lang=en&status=false&token=" + token,
                            [&](beast::error_code ec) {
                                result = ec;
                                done = true;
                            });
    });
    // An io_context that ran out of work stays stopped, and later runs return at once until it is
    // restarted.
    io_.restart();
    auto until = std::chrono::steady_clock::now() + limit;
    while (!done && std::chrono::steady_clock::now() < until)
        io_.run_one_until(until);
    open_ = done && !result;
    if (open_) Read();
    return open_;
}

// Keeps one read pending while the connection is open, since a websocket stream allows only one at
// a time. Each message goes to the inbox and starts the next read.
void WsClient::Read() {
    reading_ = true;
    ws_.async_read(buffer_, [this](beast::error_code ec, std::size_t) {
        reading_ = false;
        if (ec) {
            open_ = false;
            return;
        }
        const auto data = buffer_.cdata();
        std::string text(static_cast<const char*>(data.data()), data.size());
        // The text is copied out first; without this, the next message would be appended behind
        // the old one.
        buffer_.consume(buffer_.size());
        // With exceptions turned off, bad JSON gives a discarded value, which is kept under
        // "unparsed" so that a test can still see it.
        json parsed = json::parse(text, nullptr, false);
        inbox_.push_back(parsed.is_discarded() ? json{{"unparsed", text}} : parsed);
        Read();
    });
}

bool WsClient::SendText(const std::string& text, bool binary) {
    if (!open_) return false;
    bool done = false;
    beast::error_code result = asio::error::timed_out;
    // The frame type sticks to the stream, so it is set again on every send.
    ws_.text(!binary);
    ws_.async_write(asio::buffer(text), [&](beast::error_code ec, std::size_t) {
        result = ec;
        done = true;
    });
    io_.restart();
    auto until = std::chrono::steady_clock::now() + 3s;
    // The write does not copy the text, so the call waits for it. The pending read runs here too
    // and may fill the inbox.
    while (!done && std::chrono::steady_clock::now() < until)
        io_.run_one_until(until);
    return done && !result;
}

std::optional<json> WsClient::Take(const std::function<bool(const json&)>& wanted,
                                   std::chrono::milliseconds limit) {
    auto until = std::chrono::steady_clock::now() + limit;
    io_.restart();
    for (;;) {
        // Oldest first; messages that do not match stay for later calls.
        for (auto it = inbox_.begin(); it != inbox_.end(); ++it) {
            if (wanted(*it)) {
                json found = std::move(*it);
                inbox_.erase(it);
                return found;
            }
        }
        // Checked after the search, so messages received before a disconnect can still be taken. A
        // closed connection with no read pending gives up early.
        if (std::chrono::steady_clock::now() >= until || (!open_ && !reading_)) return std::nullopt;
        io_.run_one_until(until);
    }
}

std::optional<json> WsClient::Request(json envelope, std::chrono::milliseconds limit) {
    std::string cid = std::to_string(nextCid_++);
    envelope["cid"] = cid;
    if (!Send(envelope)) return std::nullopt;
    // Matching on the id just issued leaves notices and other replies in the inbox.
    return Take([&](const json& j) { return j.contains("cid") && j["cid"] == cid; }, limit);
}

std::optional<json> WsClient::Next(const std::string& key, std::chrono::milliseconds limit) {
    // Messages carrying a cid are replies to requests, so they are passed over.
    return Take([&](const json& j) { return !j.contains("cid") && j.contains(key); }, limit);
}

std::optional<json> WsClient::NextAny(std::chrono::milliseconds limit) {
    return Take([](const json&) { return true; }, limit);
}

bool WsClient::Silent(std::chrono::milliseconds quiet) {
    // A message already waiting in the inbox also breaks the silence, and is used up by the check.
    return !NextAny(quiet).has_value();
}

void WsClient::Close() {
    if (!open_) return;
    bool done = false;
    ws_.async_close(beast::websocket::close_code::normal, [&](beast::error_code) { done = true; });
    io_.restart();
    auto until = std::chrono::steady_clock::now() + 3s;
    // Waits for the pending read as well as the close, so no handler is left over.
    while ((!done || reading_) && std::chrono::steady_clock::now() < until)
        io_.run_one_until(until);
    open_ = false;
}

// Cuts the TCP connection without a websocket close frame, as a lost network would.
void WsClient::Drop() {
    beast::error_code ignored;
    ws_.next_layer().shutdown(tcp::socket::shutdown_both, ignored);
    ws_.next_layer().close(ignored);
    io_.restart();
    // Runs the handlers that are ready, such as the aborted read, without waiting for more.
    io_.poll();
    open_ = false;
}

std::string DataOf(const json& matchData) {
    if (!matchData.contains("data")) return {};
    // Undecodable data becomes a marker text, so a comparison fails visibly instead of throwing.
    return Base64Decode(matchData["data"].get<std::string>()).value_or("<not base64>");
}

json GameTicket(int kingdom) {
    // Kingdom and version appear both as properties and as required query terms, so two tickets
    // for the same kingdom accept each other. The minimum and maximum of 2 make it a match of two.
    return {{"matchmaker_add",
             {{"min_count", 2},
              {"max_count", 2},
              {"query", "+properties.kingdom:" + std::to_string(kingdom) +
                            " +properties.version-long:1.0.17-135"},
              {"string_properties", {{"version-long", "1.0.17-135"}}},
              {"numeric_properties", {{"kingdom", kingdom}}}}}};
}

json DataSend(const std::string& matchId, std::int64_t opCode, const std::string& payload) {
    // The 64-bit op code travels as a string, and the payload as base64, which DataOf undoes on
    // the receiving side.
    return {{"match_data_send",
             {{"match_id", matchId},
              {"op_code", std::to_string(opCode)},
              {"data", Base64Encode(payload)}}}};
}

}  // namespace qgs::test
