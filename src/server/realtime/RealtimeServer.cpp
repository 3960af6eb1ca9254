#include "server/realtime/RealtimeServer.h"

namespace qgs {

class RealtimeServer::Impl {};

RealtimeServer::RealtimeServer(boost::asio::io_context&, RealtimeSettings, TokenCheck)
    : impl_(std::make_shared<Impl>()) {}

RealtimeServer::~RealtimeServer() = default;

void RealtimeServer::Accept(boost::beast::tcp_stream stream,
                            boost::beast::http::request<boost::beast::http::string_body>,
                            Identity) {
    boost::beast::error_code ec;
    stream.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ec);
}

void RealtimeServer::Shutdown() {}
std::size_t RealtimeServer::OpenMatches() const { return 0; }
std::size_t RealtimeServer::OpenSockets() const { return 0; }

}  // namespace qgs
