// The server in-process on 127.0.0.1 port 0 with an in-memory store and a
// clock the test moves, and a small blocking HTTP client that keeps its
// connection between requests (so tests can see that a refusal kept it).
// The bodies that instantiate Beast's reader and writer and run the server's
// io_context live in server_fixture.cpp, compiled once for every test file.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/field.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/verb.hpp>

#include "server/Logger.h"
#include "server/Server.h"
#include "server/ServerConfig.h"

namespace qgtest {

namespace http = boost::beast::http;
using qgs::Json;

inline constexpr const char* kServerKey = "testserverkey";

// Accounts for the social log-ins, two messages, coupons, a promo and a vote event.
qgs::ServerContent TestContent();

class TestServer {
public:
    explicit TestServer(qgs::ServerContent content = TestContent(),
                        const std::function<void(qgs::ServerSettings&)>& tweak = {});
    ~TestServer();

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
    explicit HttpClient(std::uint16_t port);

    Reply Send(http::verb method, const std::string& target, const std::string& body = {},
               const std::map<std::string, std::string>& headers = {});
    Reply SendRaw(http::request<http::string_body>& req);

    // True when the server has closed its side.
    bool Closed();

    boost::asio::ip::tcp::socket& socket() { return socket_; }

private:
    boost::asio::io_context io_;
    boost::asio::ip::tcp::socket socket_;
    boost::beast::flat_buffer buffer_;
};

std::string BasicAuth(const std::string& key);

inline std::map<std::string, std::string> KeyHeader(const std::string& key = kServerKey) {
    return {{"Authorization", BasicAuth(key)}};
}

inline std::map<std::string, std::string> Bearer(const std::string& token) {
    return {{"Authorization", "Bearer " + token}};
}

// A session for a new device account; the test fails when none comes back.
inline Json NewDeviceSession(HttpClient& c, const std::string& deviceId,
                             const std::string& username = "") {
    std::string target = "/v2/account/authenticate/device?create=true";
    if (!username.empty()) target += "&username=" + username;
    const Reply r = c.Send(http::verb::post, target, Json{{"id", deviceId}}.dump(), KeyHeader());
    return r.status == 200 ? r.json() : Json();
}

}  // namespace qgtest
