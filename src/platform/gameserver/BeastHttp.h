// HTTP/1.1 requests to one host and port over plain TCP, on a network
// thread. Each request opens its own connection and has one deadline for
// the whole exchange (resolve, connect, write, read). The answer comes once,
// on the network thread: the status and body, or why nothing usable came
// ("timed out", "unreachable: ...", "bad reply: ...").
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace boost::asio {
class io_context;
}

namespace platform {

struct HttpCall {
    std::string method = "GET";  // GET, POST, PUT, DELETE
    std::string target;          // path and query
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;  // sent as application/json when not empty
};

struct HttpReply {
    bool received = false;  // an HTTP answer came
    int status = 0;
    std::string body;
    std::string error;  // why nothing was received
};

class BeastHttp {
public:
    static constexpr std::size_t kMaxReplyBytes = 8 * 1024 * 1024;

    BeastHttp(boost::asio::io_context& io, std::string host, int port,
              std::chrono::milliseconds timeout)
        : io_(io), host_(std::move(host)), port_(port), timeout_(timeout) {}

    void send(HttpCall call, std::function<void(HttpReply)> done);

private:
    boost::asio::io_context& io_;
    std::string host_;
    int port_;
    std::chrono::milliseconds timeout_;
};

// Percent-encodes a path segment or query value.
std::string urlEncode(const std::string& text);

}  // namespace platform
