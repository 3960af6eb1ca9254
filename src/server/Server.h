// quilogrubble-server as one object: the SQLite store, accounts, tokens,
// storage, leaderboards, RPCs, the client API listener (with /ws handed to
// the realtime side) and the web-services listener, all on one io_context.
// The process's main runs it; the tests run it in-process on port 0.
#pragma once

#include <functional>
#include <memory>

#include <boost/asio/io_context.hpp>

#include "server/Logger.h"
#include "server/ServerConfig.h"
#include "server/realtime/RealtimeServer.h"

namespace qgs {

class Server {
public:
    using Clock = std::function<std::int64_t()>;  // Unix seconds; the system clock when empty

    Server(boost::asio::io_context& io, ServerSettings settings, ServerContent content, Logger& log,
           Clock clock = {});
    ~Server();

    // Opens the store, resolves the secret and binds both ports; throws
    // std::runtime_error (or a system error) when any of that fails.
    void Start();
    // Closes the listeners and every connection, socket and match. Call on
    // the io thread (or post it there); io.run() then returns.
    void Stop();

    std::uint16_t ApiPort() const;
    std::uint16_t WebPort() const;
    RealtimeServer& Realtime();

private:
    struct Parts;
    boost::asio::io_context& io_;
    ServerSettings settings_;
    ServerContent content_;
    Logger& log_;
    Clock clock_;
    std::unique_ptr<Parts> parts_;
};

}  // namespace qgs
