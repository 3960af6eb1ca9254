/*
 * Carries out each HTTP request as an Exchange on the given io_context. send posts the start, and
 * resolve, connect, write and read then follow one another through handlers that share ownership
 * of the exchange. A timer runs beside them; whichever side ends first goes through finish, which
 * empties done_ so that later outcomes are dropped. The members have no lock, so the exchange's
 * handlers must not run at the same time.
 */
#include "platform/gameserver/BeastHttp.h"

#include <memory>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

namespace platform {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// A method not listed here, or written in lower case, goes out as GET.
http::verb verbOf(const std::string& method) {
    if (method == "POST") return http::verb::post;
    if (method == "PUT") return http::verb::put;
    if (method == "DELETE") return http::verb::delete_;
    return http::verb::get;
}

// One exchange; it keeps itself alive through its handlers.
class Exchange : public std::enable_shared_from_this<Exchange> {
public:
    Exchange(asio::io_context& io, std::function<void(HttpReply)> done)
        : resolver_(io), stream_(io), timer_(io), done_(std::move(done)) {}

    void start(const std::string& host, int port, std::chrono::milliseconds timeout,
               HttpCall call) {
        request_.method(verbOf(call.method));
        request_.target(call.target.empty() ? "/" : call.target);
        request_.version(11);
        request_.set(http::field::host, host + ":" + std::to_string(port));
        request_.set(http::field::user_agent, "quilogrubble");
        request_.set(http::field::accept, "application/json");
        // set replaces a field of the same name, so the caller's headers override the defaults
        // above. The content type comes afterwards and wins over the caller's when there is a
        // body.
        for (auto& [name, value] : call.headers)
            request_.set(name, value);
        if (!call.body.empty()) request_.set(http::field::content_type, "application/json");
        request_.body() = std::move(call.body);
        // Derives Content-Length from the body, so it must come after the body is in place.
        request_.prepare_payload();
        // A longer reply ends the read with an error, answered as "bad reply: ...".
        parser_.body_limit(BeastHttp::kMaxReplyBytes);

        auto self = shared_from_this();
        timer_.expires_after(timeout);
        timer_.async_wait([self](beast::error_code ec) {
            // An error here means that finish cancelled the timer because the exchange ended in
            // time.
            if (ec) return;
            // Answer first, then cancel: the aborted operations call their handlers with an error,
            // and these must find done_ empty or the caller would hear "unreachable" instead of
            // "timed out".
            self->finish({false, 0, {}, "timed out"});
            self->resolver_.cancel();
            beast::error_code ignored;
            self->stream_.socket().close(ignored);
        });
        resolver_.async_resolve(host, std::to_string(port),
                                [self](beast::error_code ec, tcp::resolver::results_type results) {
                                    if (ec) return self->fail("unreachable: ", ec);
                                    self->stream_.async_connect(
                                        results, [self](beast::error_code ec, auto) {
                                            if (ec) return self->fail("unreachable: ", ec);
                                            self->write();
                                        });
                                });
    }

private:
    void write() {
        auto self = shared_from_this();
        http::async_write(stream_, request_, [self](beast::error_code ec, std::size_t) {
            if (ec) return self->fail("unreachable: ", ec);
            http::async_read(
                self->stream_, self->buffer_, self->parser_,
                [self](beast::error_code ec, std::size_t) {
                    if (ec) return self->fail("bad reply: ", ec);
                    auto& reply = self->parser_.get();
                    // Any status counts as received: a 404 arrives with received true and status
                    // 404, and judging it is left to the caller.
                    self->finish(
                        {true, static_cast<int>(reply.result_int()), std::move(reply.body()), {}});
                    beast::error_code ignored;
                    self->stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
                });
        });
    }

    void fail(const char* what, beast::error_code ec) {
        finish({false, 0, {}, what + ec.message()});
    }

    void finish(HttpReply reply) {
        // An empty done_ means the answer has been given; this keeps it to one.
        if (!done_) return;
        timer_.cancel();
        // The callback is moved out and the member cleared before the call, so nothing reached
        // from it can answer twice.
        auto done = std::move(done_);
        done_ = nullptr;
        done(std::move(reply));
    }

    tcp::resolver resolver_;
    beast::tcp_stream stream_;
    asio::steady_timer timer_;
    beast::flat_buffer buffer_;
    http::request<http::string_body> request_;
    http::response_parser<http::string_body> parser_;
    std::function<void(HttpReply)> done_;
};

}  // namespace

// The exchange starts on the thread that runs the io_context, whichever thread calls send. Host,
// port and timeout are copied, so a posted exchange does not need this BeastHttp any more, only
// the io_context.
void BeastHttp::send(HttpCall call, std::function<void(HttpReply)> done) {
    auto exchange = std::make_shared<Exchange>(io_, std::move(done));
    asio::post(io_, [exchange, host = host_, port = port_, timeout = timeout_,
                     call = std::move(call)]() mutable {
        exchange->start(host, port, timeout, std::move(call));
    });
}

// Works byte by byte, so a UTF-8 character becomes several escapes, and "a b" becomes "a%20b". A
// slash is escaped too: encode the segments one by one, not a whole path.
std::string urlEncode(const std::string& text) {
    static constexpr const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that bytes from 128 up give a valid index into hex: 0xC3 yields 12 and 3,
    // "%C3".
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace platform
