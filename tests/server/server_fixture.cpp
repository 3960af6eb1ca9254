// The fixture's out-of-line half: Beast's HTTP reader and writer and the
// server's io_context are instantiated here once instead of in every file
// that includes server_fixture.h.
#include "server_fixture.h"

#include <sys/socket.h>
#include <sys/time.h>

#include <sodium.h>
#include <boost/asio/connect.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

namespace qgtest {

// Builds the sample content, runs a real server on a background thread and talks to it over
// blocking sockets. The TestServer constructor prepares settings, lets the test change them,
// starts the server and only then hands the io_context to the thread; the destructor posts the
// stop to that thread and joins it. Log lines are guarded by a mutex and the clock is atomic,
// because both threads use them. HttpClient keeps one socket and one read buffer for its whole
// life, so successive requests share a connection.
qgs::ServerContent TestContent() {
    qgs::ServerContent c = qgs::DefaultContent();
    // Ana and Ben list each other's ids and Cleo lists none, which gives tests a mutual pair and
    // an outsider.
    c.facebook = {{"fb-token-ana", "1001", "Ana", {"1002"}},
                  {"fb-token-ben", "1002", "Ben", {"1001"}},
                  {"fb-token-cleo", "1003", "Cleo", {}}};
    c.google = {{"google-token-dana", "2001", "Dana", {}}};
    c.messages = Json::array(
        {{{"id", "2"}, {"type", "saucesale"}, {"text", "Half price"}, {"timestamp", "t2"}},
         {{"id", "1"}, {"type", "misc"}, {"text", "Welcome"}, {"timestamp", "t1"}}});
    c.coupons["WELCOME"] = {0, Json{{"type", 1}, {"value", 20}}};
    c.coupons["ONCE"] = {1, Json()};
    c.promos["FRIENDS"] = {0, Json{{"type", 0}, {"value", 100}}};
    c.voteEventFile = R"({"killSwitch":false,"entries":[{"id":3}]})";
    return c;
}

TestServer::TestServer(qgs::ServerContent content,
                       const std::function<void(qgs::ServerSettings&)>& tweak)
    : log_(qgs::LogLevel::Debug, [this](qgs::LogLevel level, std::string_view text) {
          std::lock_guard lock(mutex_);
          lines_.push_back({level, std::string(text)});
      }) {
    qgs::ServerSettings s;
    // Port 0 lets the system pick a free port; api() and web() report the ports in use.
    s.port = 0;
    s.webPort = 0;
    s.database = ":memory:";
    s.serverKey = kServerKey;
    s.sessionSecret = "a test secret that is long enough to sign with";
    s.tokenExpirySeconds = 60;
    s.refreshExpirySeconds = 3600;
    s.limits.maxBodyBytes = 64 * 1024;
    s.limits.maxStorageValueBytes = 16 * 1024;
    // Runs after the defaults and before the server is built, so a test can replace any value set
    // above.
    if (tweak) tweak(s);
    if (s.logLevel >= qgs::LogLevel::Warning) log_.SetLevel(s.logLevel);  // benchmarks keep quiet
    server_ = std::make_unique<qgs::Server>(io_, s, std::move(content), log_,
                                            [this] { return now.load(); });
    // Starting before the thread exists means that a failure throws to the test with no running
    // thread to join, and that the ports are ready when the constructor returns.
    server_->Start();
    thread_ = std::thread([this] { io_.run(); });
}

TestServer::~TestServer() {
    // Stop runs on the thread that runs the handlers, so it cannot overlap one. The join needs it
    // to leave the io_context without work, or run() would not return.
    boost::asio::post(io_, [this] { server_->Stop(); });
    thread_.join();
}

HttpClient::HttpClient(std::uint16_t port) : socket_(io_) {
    socket_.connect({boost::asio::ip::make_address("127.0.0.1"), port});
    timeval tv{5, 0};  // a hung server fails the test instead of blocking it
    setsockopt(socket_.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
}

Reply HttpClient::Send(http::verb method, const std::string& target, const std::string& body,
                       const std::map<std::string, std::string>& headers) {
    http::request<http::string_body> req{method, target, 11};
    req.set(http::field::host, "127.0.0.1");
    req.set(http::field::content_type, "application/json");
    // set replaces a field of the same name, so a caller's header wins over the two defaults
    // above.
    for (const auto& [k, v] : headers)
        req.set(k, v);
    req.body() = body;
    // Derives Content-Length from the body, so it must come after the body is assigned.
    req.prepare_payload();
    return SendRaw(req);
}

Reply HttpClient::SendRaw(http::request<http::string_body>& req) {
    Reply r;
    boost::system::error_code ec;
    http::write(socket_, req, ec);
    // A transport failure comes back as status 0, which no HTTP answer has, instead of an
    // exception.
    if (ec) return r;
    http::response_parser<http::string_body> parser;
    parser.body_limit(16 << 20);
    // Bytes read past this response stay in buffer_ for the next call; a local buffer would lose
    // them.
    http::read(socket_, buffer_, parser, ec);
    if (ec) return r;
    auto res = parser.release();
    r.status = res.result_int();
    r.body = res.body();
    r.keepAlive = res.keep_alive();
    return r;
}

bool HttpClient::Closed() {
    boost::system::error_code ec;
    char c;
    socket_.non_blocking(false);
    timeval tv{1, 0};
    setsockopt(socket_.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    // Takes a byte off the stream if one is there, so call it only when no reply is expected. A
    // byte means still open; a reset counts as closed too, since closing with unread input can
    // cause one.
    const auto n = socket_.read_some(boost::asio::buffer(&c, 1), ec);
    return n == 0 && (ec == boost::asio::error::eof || ec == boost::asio::error::connection_reset);
}

// The key is the user name and the password is empty: "abc" becomes "abc:" and then "Basic
// YWJjOg==". The encoded length includes a terminating zero, 9 for these 4 bytes, so the last
// character is removed.
std::string BasicAuth(const std::string& key) {
    const std::string raw = key + ":";
    std::string out(sodium_base64_encoded_len(raw.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(raw.data()),
                      raw.size(), sodium_base64_VARIANT_ORIGINAL);
    out.pop_back();
    return "Basic " + out;
}

}  // namespace qgtest
