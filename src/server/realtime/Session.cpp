/*
 * Runs one client's WebSocket from handshake to close. After Start two chains go on side by side:
 * Read and OnRead hand whole messages to the hub, and Write sends the queue one text at a time.
 * The handlers hold a shared pointer to the session, which keeps it alive while an operation is
 * pending. closing_ stops new sends, finished_ ends both chains, and the ways out meet in Finish,
 * which reports to the hub once.
 */
#include "server/realtime/Session.h"

#include "server/realtime/RealtimeHub.h"

#include <boost/asio/buffer.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/websocket/stream_base.hpp>

namespace qgs {

namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;

namespace {
constexpr std::size_t kReadPiece = 16 * 1024;
}

Session::Session(std::shared_ptr<RealtimeHub> hub, beast::tcp_stream stream, Presence who)
    : hub_(std::move(hub)), ws_(std::move(stream)), presence_(std::move(who)) {}

void Session::Start(beast::http::request<beast::http::string_body> upgrade) {
    const RealtimeSettings& settings = hub_->settings();
    // The WebSocket stream has its own timeouts, set below; the TCP stream's timer must be off so
    // the two do not clash.
    beast::get_lowest_layer(ws_).expires_never();
    // Match messages are small and answered at once: no waiting to batch them.
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().set_option(boost::asio::ip::tcp::no_delay(true), ignored);
    websocket::stream_base::timeout timeouts{};
    timeouts.handshake_timeout = std::chrono::seconds(5);
    timeouts.idle_timeout = settings.idleTimeout;
    timeouts.keep_alive_pings = true;
    ws_.set_option(timeouts);
    // The hard limit: past it the read itself fails and the socket is lost, while maxFrameBytes in
    // OnRead costs just the message.
    ws_.read_message_max(settings.hardFrameBytes);
    ws_.set_option(websocket::stream_base::decorator([](websocket::response_type& res) {
        res.set(beast::http::field::server, "quilogrubble-server");
    }));
    ws_.async_accept(upgrade, [self = shared_from_this()](beast::error_code ec) {
        if (ec) {
            self->Finish();
            return;
        }
        self->open_ = true;
        self->hub_->Opened(self);
        self->Read();
        if (!self->queue_.empty()) self->Write();
    });
}

void Session::Read() {
    ws_.async_read_some(
        buffer_, kReadPiece,
        [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnRead(ec); });
}

void Session::OnRead(beast::error_code ec) {
    if (ec) {
        Finish();
        return;
    }
    const std::size_t max = hub_->settings().maxFrameBytes;
    // Pieces add up in buffer_ until the message ends. With a limit of 40 KiB and full 16 KiB
    // pieces, the third makes 48 and is over. The flag then has the rest thrown away too, though
    // the emptied buffer is small again.
    if (oversized_ || buffer_.size() > max) {
        oversized_ = true;
        buffer_.consume(buffer_.size());
    }
    if (ws_.is_message_done()) {
        if (oversized_) {
            oversized_ = false;
            const std::string why = "The message is larger than " + std::to_string(max) + " bytes.";
            hub_->log().Refused(presence_.sessionId, why);
            Send(std::make_shared<const std::string>(ErrorEnvelope({}, WireError::BadInput, why)));
        } else {
            const auto data = buffer_.cdata();
            std::string_view text(static_cast<const char*>(data.data()), data.size());
            // The view points into buffer_, so the bytes are consumed after the hub returns.
            hub_->Received(*this, text);
            buffer_.consume(buffer_.size());
        }
    }
    if (!finished_) Read();
}

void Session::Send(std::shared_ptr<const std::string> text) {
    if (finished_ || closing_) return;
    // The text being written still counts, as it leaves the queue when its write completes.
    if (queue_.size() >= hub_->settings().maxQueuedMessages) {
        hub_->log().Warning("realtime: socket " + presence_.sessionId +
                            " reads too slowly, dropped");
        // Later, not here: the hub may be walking a match's members right now,
        // and dropping this socket takes it out of them.
        closing_ = true;
        boost::asio::post(ws_.get_executor(), [self = shared_from_this()] { self->CloseHard(); });
        return;
    }
    queue_.push_back(std::move(text));
    // A WebSocket stream allows one write at a time; while one is pending its handler carries on
    // with the queue.
    if (open_ && !writing_) Write();
}

void Session::Write() {
    writing_ = true;
    ws_.text(true);
    // The buffer borrows the string's bytes instead of copying them, which is why the pop waits
    // for the handler.
    ws_.async_write(boost::asio::buffer(*queue_.front()),
                    [self = shared_from_this()](beast::error_code ec, std::size_t) {
                        self->writing_ = false;
                        if (ec) {
                            self->queue_.clear();
                            self->CloseHard();
                            return;
                        }
                        self->queue_.pop_front();
                        if (!self->queue_.empty() && !self->closing_ && !self->finished_)
                            self->Write();
                    });
}

void Session::Close() {
    if (finished_ || closing_) return;
    closing_ = true;
    // Without a finished handshake there is no WebSocket to send a close frame on.
    if (!open_) {
        CloseHard();
        return;
    }
    // A client that does not answer the close frame soon is cut off.
    websocket::stream_base::timeout timeouts{};
    // This limit covers the closing handshake as well, and replaces the 5 seconds set in Start.
    timeouts.handshake_timeout = std::chrono::seconds(1);
    timeouts.idle_timeout = hub_->settings().idleTimeout;
    timeouts.keep_alive_pings = true;
    ws_.set_option(timeouts);
    ws_.async_close(websocket::close_code::going_away,
                    [self = shared_from_this()](beast::error_code) { self->CloseHard(); });
}

// May be called more than once: socket errors are ignored and Finish acts the first time only.
// Closing the socket makes a pending read or write complete with an error.
void Session::CloseHard() {
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both,
                                                   ignored);
    beast::get_lowest_layer(ws_).socket().close(ignored);
    Finish();
}

void Session::Finish() {
    if (finished_) return;
    // Set before the hub is told, so a call back into this session finds it finished. The hub
    // hears Closed even if the handshake failed and Opened was never called.
    finished_ = true;
    queue_.clear();
    hub_->Closed(*this);
}

}  // namespace qgs
