/*
 * Moves Accept and Shutdown onto an executor by posting them, so both return before the hub has
 * acted, while the two counts are read directly from the hub.
 */
#include "server/realtime/RealtimeServer.h"

#include "server/realtime/RealtimeHub.h"

#include <boost/asio/post.hpp>

namespace qgs {

RealtimeServer::RealtimeServer(boost::asio::io_context& io, RealtimeSettings settings, TokenCheck)
    : io_(io), hub_(std::make_shared<RealtimeHub>(io, std::move(settings))) {}

RealtimeServer::~RealtimeServer() = default;

void RealtimeServer::Accept(boost::beast::tcp_stream stream,
                            boost::beast::http::request<boost::beast::http::string_body> upgrade,
                            Identity who) {
    // The task's own shared pointer keeps the hub alive if the server object is destroyed before
    // the task runs.
    auto hub = hub_;
    // The executor is taken first because the stream is moved into the lambda in the same call.
    auto executor = stream.get_executor();
    boost::asio::post(executor, [hub, stream = std::move(stream), upgrade = std::move(upgrade),
                                 who = std::move(who)]() mutable {
        hub->Accept(std::move(stream), std::move(upgrade), std::move(who));
    });
}

void RealtimeServer::Shutdown() {
    boost::asio::post(io_, [hub = hub_] { hub->Shutdown(); });
}
std::size_t RealtimeServer::OpenMatches() const {
    return hub_->OpenMatches();
}
std::size_t RealtimeServer::OpenSockets() const {
    return hub_->OpenSockets();
}

}  // namespace qgs
