// One listening port: accepts connections, reads requests with bounded
// header and body sizes, hands each to its handler and writes the answer,
// keeping the connection for the next request. A WebSocket upgrade to /ws is
// offered to the upgrade hook, which either takes the connection over or
// answers with a refusal. Runs on one io_context; Stop() closes everything.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/tcp_stream.hpp>

#include "server/HttpTypes.h"
#include "server/Logger.h"
#include "server/ServerConfig.h"

namespace qgs {

struct HttpHooks {
    std::function<HttpResponse(const HttpRequest&)> handle;
    // For a /ws upgrade: a refusal to send, or nothing to let `take` have it.
    std::function<std::optional<HttpResponse>(const HttpRequest&)> checkUpgrade;
    std::function<void(boost::beast::tcp_stream, HttpRequest)> takeUpgrade;
};

class HttpListener {
public:
    HttpListener(boost::asio::io_context& io, std::string name, const ServerLimits& limits,
                 HttpHooks hooks, Logger& log);
    ~HttpListener();

    // Binds and starts accepting; throws boost::system::system_error.
    void Listen(const std::string& host, std::uint16_t port);
    std::uint16_t Port() const { return port_; }
    // Closes the acceptor and every open connection (on the io thread).
    void Stop();
    std::size_t OpenConnections() const;

    struct Shared;

private:
    void Accept();

    boost::asio::io_context& io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    boost::asio::steady_timer retry_;
    std::shared_ptr<Shared> shared_;
    std::uint16_t port_ = 0;
};

}  // namespace qgs
