// The server in-process on 127.0.0.1 port 0 with an in-memory store and a
// clock the test moves, and a small blocking HTTP client that keeps its
// connection between requests (so tests can see that a refusal kept it).
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <sodium.h>

#include "server/Logger.h"
#include "server/Server.h"
#include "server/ServerConfig.h"

namespace qgtest {

namespace http = boost::beast::http;
using qgs::Json;

inline constexpr const char* kServerKey = "testserverkey";

inline qgs::ServerContent TestContent() {
    qgs::ServerContent c = qgs::DefaultContent();
    c.facebook = {{"fb-token-ana", "1001", "Ana", {"1002"}}, {"fb-token-ben", "1002", "Ben", {"1001"}},
                  {"fb-token-cleo", "1003", "Cleo", {}}};
    c.google = {{"google-token-dana", "2001", "Dana", {}}};
    c.messages = Json::array({{{"id", "2"}, {"type", "saucesale"}, {"text", "Half price"}, {"timestamp", "t2"}},
                              {{"id", "1"}, {"type", "misc"}, {"text", "Welcome"}, {"timestamp", "t1"}}});
    c.coupons["WELCOME"] = {0, Json{{"type", 1}, {"value", 20}}};
    c.coupons["ONCE"] = {1, Json()};
    c.promos["FRIENDS"] = {0, Json{{"type", 0}, {"value", 100}}};
    c.voteEventFile = R"({"killSwitch":false,"entries":[{"id":3}]})";
    return c;
}

class TestServer {
public:
    explicit TestServer(qgs::ServerContent content = TestContent(),
                        const std::function<void(qgs::ServerSettings&)>& tweak = {})
        : log_(qgs::LogLevel::Debug, [this](qgs::LogLevel level, std::string_view text) {
              std::lock_guard lock(mutex_);
              lines_.push_back({level, std::string(text)});
          }) {
        qgs::ServerSettings s;
        s.port = 0;
        s.webPort = 0;
        s.database = ":memory:";
        s.serverKey = kServerKey;
        s.sessionSecret = "a test secret that is long enough to sign with";
        s.tokenExpirySeconds = 60;
        s.refreshExpirySeconds = 3600;
        s.limits.maxBodyBytes = 64 * 1024;
        s.limits.maxStorageValueBytes = 16 * 1024;
        if (tweak) tweak(s);
        if (s.logLevel >= qgs::LogLevel::Warning) log_.SetLevel(s.logLevel);  // benchmarks keep quiet
        server_ = std::make_unique<qgs::Server>(io_, s, std::move(content), log_, [this] { return now.load(); });
        server_->Start();
        thread_ = std::thread([this] { io_.run(); });
    }
    ~TestServer() {
        boost::asio::post(io_, [this] { server_->Stop(); });
        thread_.join();
    }

    std::uint16_t api() const { return server_->ApiPort(); }
    std::uint16_t web() const { return server_->WebPort(); }

    std::vector<std::pair<qgs::LogLevel, std::string>> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    bool Logged(std::string_view part) const {
        for (const auto& l : lines())
            if (l.second.find(part) != std::string::npos) return true;
        return false;
    }

    std::atomic<std::int64_t> now{1'800'000'000};

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<qgs::LogLevel, std::string>> lines_;
    qgs::Logger log_;
    boost::asio::io_context io_{1};
    std::unique_ptr<qgs::Server> server_;
    std::thread thread_;
};

struct Reply {
    int status = 0;
    std::string body;
    bool keepAlive = false;
    Json json() const { return Json::parse(body, nullptr, false); }
};

class HttpClient {
public:
    explicit HttpClient(std::uint16_t port) : socket_(io_) {
        socket_.connect({boost::asio::ip::make_address("127.0.0.1"), port});
        timeval tv{5, 0};  // a hung server fails the test instead of blocking it
        setsockopt(socket_.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    }

    Reply Send(http::verb method, const std::string& target, const std::string& body = {},
               const std::map<std::string, std::string>& headers = {}) {
        http::request<http::string_body> req{method, target, 11};
        req.set(http::field::host, "127.0.0.1");
        req.set(http::field::content_type, "application/json");
        for (const auto& [k, v] : headers) req.set(k, v);
        req.body() = body;
        req.prepare_payload();
        return SendRaw(req);
    }

    Reply SendRaw(http::request<http::string_body>& req) {
        Reply r;
        boost::system::error_code ec;
        http::write(socket_, req, ec);
        if (ec) return r;
        http::response_parser<http::string_body> parser;
        parser.body_limit(16 << 20);
        http::read(socket_, buffer_, parser, ec);
        if (ec) return r;
        auto res = parser.release();
        r.status = res.result_int();
        r.body = res.body();
        r.keepAlive = res.keep_alive();
        return r;
    }

    // True when the server has closed its side.
    bool Closed() {
        boost::system::error_code ec;
        char c;
        socket_.non_blocking(false);
        timeval tv{1, 0};
        setsockopt(socket_.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        const auto n = socket_.read_some(boost::asio::buffer(&c, 1), ec);
        return n == 0 && (ec == boost::asio::error::eof || ec == boost::asio::error::connection_reset);
    }

    boost::asio::ip::tcp::socket& socket() { return socket_; }

private:
    boost::asio::io_context io_;
    boost::asio::ip::tcp::socket socket_;
    boost::beast::flat_buffer buffer_;
};

inline std::string BasicAuth(const std::string& key) {
    const std::string raw = key + ":";
    std::string out(sodium_base64_encoded_len(raw.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(raw.data()), raw.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    out.pop_back();
    return "Basic " + out;
}

inline std::map<std::string, std::string> KeyHeader(const std::string& key = kServerKey) {
    return {{"Authorization", BasicAuth(key)}};
}

inline std::map<std::string, std::string> Bearer(const std::string& token) {
    return {{"Authorization", "Bearer " + token}};
}

// A session for a new device account; the test fails when none comes back.
inline Json NewDeviceSession(HttpClient& c, const std::string& deviceId, const std::string& username = "") {
    std::string target = "/v2/account/authenticate/device?create=true";
    if (!username.empty()) target += "&username=" + username;
    const Reply r = c.Send(http::verb::post, target, Json{{"id", deviceId}}.dump(), KeyHeader());
    return r.status == 200 ? r.json() : Json();
}

}  // namespace qgtest
