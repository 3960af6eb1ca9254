/*
 * Accepts connections and takes each through a loop of reading, handling and answering, all in
 * Asio callbacks. HttpListener owns the acceptor and makes an HttpConnection per socket; a request
 * passes from Read to OnHeader, on through ReadBody or Drain, to OnRead and Write, and back to
 * Read while the connection is kept alive. The pending operation's handler holds a shared_ptr to
 * its connection, so a connection ends when nothing is pending on it. Listener and connections
 * meet in Shared, which holds the limits, the hooks, the stop flag and the map of open
 * connections. Nothing is locked, so all of it must run on one thread.
 */
#include "server/HttpListener.h"

#include <chrono>
#include <unordered_map>
#include <vector>

#include <boost/asio/ip/address.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http/buffer_body.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include "server/ApiError.h"

namespace qgs {

namespace beast = boost::beast;
namespace asio = boost::asio;
using tcp = asio::ip::tcp;

class HttpConnection;

// What the connections share with their listener; it outlives both, so a
// connection finishing after Stop() never reaches a destroyed listener.
struct HttpListener::Shared {
    std::string name;
    ServerLimits limits;
    HttpHooks hooks;
    Logger& log;
    // Looked at by the completion handlers, since some may already be queued with success when
    // Stop() closes the sockets.
    bool stopped = false;
    // Weak, so that the map keeps no finished connection alive. Its size is the count held against
    // maxConnections.
    std::unordered_map<HttpConnection*, std::weak_ptr<HttpConnection>> open;
};

class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
public:
    HttpConnection(tcp::socket socket, std::shared_ptr<HttpListener::Shared> shared)
        : stream_(std::move(socket)), shared_(std::move(shared)) {}

    // Unless it was upgraded, a connection leaves the map here. Close() alone does not free its
    // place; that waits until the last handler lets go.
    ~HttpConnection() { shared_->open.erase(this); }

    // Registers here and not in the constructor, because weak_from_this() is empty until a
    // shared_ptr owns the object.
    void Start() {
        shared_->open[this] = weak_from_this();
        Read();
    }

    // Ends whatever is pending with operation_aborted, and the handlers then drop their hold on
    // the connection. Errors are ignored, so closing twice does no harm.
    void Close() {
        beast::error_code ec;
        stream_.socket().shutdown(tcp::socket::shutdown_both, ec);
        stream_.socket().close(ec);
    }

private:
    // A declared body past the limit but within this is read and dropped so
    // that its refusal keeps the connection; past it the connection closes.
    std::uint64_t DrainCap() const {
        // Sixteen times the body limit, but at least 16 MiB: a limit of 256 KiB gives 4 MiB and so
        // is raised to 16 MiB, while a limit of 2 MiB gives 32 MiB. The multiplication is done in
        // 64 bits so that a large limit does not wrap.
        return std::max<std::uint64_t>(std::uint64_t{shared_->limits.maxBodyBytes} * 16,
                                       std::uint64_t{16} << 20);
    }

    // Begins a request with a fresh parser, as a Beast parser serves one message only. buffer_ is
    // kept, since it may already hold the start of the next request.
    void Read() {
        header_.emplace();
        header_->header_limit(static_cast<std::uint32_t>(shared_->limits.maxHeaderBytes));
        header_->body_limit(DrainCap());
        // One deadline for the idle wait, the header and the body together; neither ReadBody nor
        // Drain renews it.
        stream_.expires_after(std::chrono::seconds(shared_->limits.idleTimeoutSeconds));
        http::async_read_header(
            stream_, buffer_, *header_,
            [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnHeader(ec); });
    }

    // Decides what becomes of the body before reading it: refuse at once, drain, finish without
    // one, or read it, with a "100 Continue" first if the client waits for that.
    void OnHeader(beast::error_code ec) {
        if (ec) return OnRead(ec);
        const bool expectsContinue =
            beast::iequals(header_->get()[http::field::expect], "100-continue");
        // Only a declared length can be judged here. A chunked body has none and meets parser_'s
        // limit while it is being read.
        const auto length = header_->content_length();
        if (length && *length > shared_->limits.maxBodyBytes) {
            if (expectsContinue)
                return OnRead(http::error::body_limit);  // its body never needs to come
            return Drain();
        }
        // Moving the header parser into one with a string body keeps the parsed header, and no
        // memory is spent on a body before its length has been looked at. The limit then drops
        // from the drain cap to the real one.
        parser_.emplace(std::move(*header_));
        header_.reset();
        parser_->body_limit(shared_->limits.maxBodyBytes);
        // Without a body the request is complete already, and no "100 Continue" is sent even if
        // asked for.
        if (parser_->is_done()) return OnRead({});
        if (!expectsContinue) return ReadBody();
        // A client that waits for "100 Continue" before its body gets it.
        auto cont = std::make_shared<http::response<http::empty_body>>(http::status::continue_, 11);
        // async_write only refers to the message, so the handler holds `cont` until the write is
        // done.
        http::async_write(stream_, *cont,
                          [self = shared_from_this(), cont](beast::error_code wec, std::size_t) {
                              if (wec) return self->Close();
                              self->ReadBody();
                          });
    }

    void ReadBody() {
        http::async_read(
            stream_, buffer_, *parser_,
            [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnRead(ec); });
    }

    void Drain() {
        drain_.emplace(std::move(*header_));
        header_.reset();
        if (!scratch_) scratch_ = std::make_unique<char[]>(kScratchBytes);
        DrainSome();
    }

    // Reads and discards the body one scratch buffer at a time, then refuses the request. Once the
    // body is used up, the stream stands at the start of the next request, which is why this
    // refusal can keep the connection.
    void DrainSome() {
        if (drain_->is_done()) {
            // Copied into a string, and the version and keep-alive flag into `head`, before
            // drain_.reset() destroys the parsed header.
            const auto path = std::string(SplitTarget(Sv(drain_->get().target())).first);
            shared_->log.Info(shared_->name + " refused " + LogSafe(path, 120) + ": a body past " +
                              std::to_string(shared_->limits.maxBodyBytes) + " bytes");
            const ApiError e(ApiCode::InvalidArgument, "Request body too large.");
            HttpRequest head;
            head.version(drain_->get().version());
            head.keep_alive(drain_->get().keep_alive());
            drain_.reset();
            Write(MakeResponse(head, http::status::bad_request, e.Body(), "application/json"));
            return;
        }
        // buffer_body writes to the memory it is pointed at, so each pass sets the same scratch
        // block again and overwrites the last piece.
        drain_->get().body().data = scratch_.get();
        drain_->get().body().size = kScratchBytes;
        http::async_read(stream_, buffer_, *drain_,
                         [self = shared_from_this()](beast::error_code ec, std::size_t) {
                             // need_buffer only says that the scratch block is full, so it counts
                             // as progress and not as a failure.
                             if (ec == http::error::need_buffer) ec = {};
                             if (ec) return self->OnRead(ec);
                             self->DrainSome();
                         });
    }

    // The end of the reading stage, for errors and for complete requests. It closes silently,
    // answers and closes, hands the stream over to the upgrade hook, or calls the handler.
    void OnRead(beast::error_code ec) {
        // The client has gone, the deadline has passed or the server is stopping: there is nobody
        // to answer.
        if (ec == http::error::end_of_stream || ec == asio::error::operation_aborted ||
            ec == beast::error::timeout || ec == asio::error::connection_reset ||
            ec == asio::error::eof || shared_->stopped) {
            Close();
            return;
        }
        if (ec) {
            // Unreadable or oversized request: answer once, then close, as the
            // rest of the stream cannot be trusted to start a new request.
            const ApiError e(ApiCode::InvalidArgument, ec == http::error::body_limit
                                                           ? "Request body too large."
                                                           : "Malformed HTTP request.");
            // The request may not have parsed at all, so the answer is built from a bare HTTP/1.1
            // request instead.
            HttpRequest dummy;
            dummy.version(11);
            auto res = MakeResponse(dummy, http::status::bad_request, e.Body(), "application/json");
            // Makes Write end in LingeringClose rather than read on.
            res.keep_alive(false);
            shared_->log.Info(shared_->name + " refused an unreadable request: " + ec.message());
            Write(std::move(res));
            return;
        }
        HttpRequest req = parser_->release();
        const auto started = std::chrono::steady_clock::now();
        const auto [path, query] = SplitTarget(Sv(req.target()));

        // Without a checkUpgrade hook, "/ws" goes to the ordinary handler like any other path. An
        // empty result from the hook means that the upgrade is accepted.
        if (path == "/ws" && beast::websocket::is_upgrade(req) && shared_->hooks.checkUpgrade) {
            auto refusal = shared_->hooks.checkUpgrade(req);
            if (!refusal) {
                shared_->log.Debug(shared_->name + " GET /ws upgraded");
                // From here the stream belongs to the hook. The connection leaves the map, so
                // Stop() no longer closes it and it no longer counts against maxConnections. The
                // HTTP deadline is lifted, as it would otherwise go with the stream.
                shared_->open.erase(this);
                stream_.expires_never();
                shared_->hooks.takeUpgrade(std::move(stream_), std::move(req));
                return;
            }
            // A refused upgrade does not return to the request loop.
            refusal->keep_alive(false);
            LogLine(req, path, refusal->result_int(), started);
            Write(std::move(*refusal));
            return;
        }

        HttpResponse res;
        if (req.body().size() > shared_->limits.maxBodyBytes) {
            const ApiError e(ApiCode::InvalidArgument, "Request body too large.");
            shared_->log.Info(shared_->name + " refused " + LogSafe(path, 120) + ": a body of " +
                              std::to_string(req.body().size()) + " bytes");
            res = MakeResponse(req, http::status::bad_request, e.Body(), "application/json");
        } else {
            try {
                res = shared_->hooks.handle(req);
            } catch (const std::exception& e) {
                // A handler's own failure must not take the listener down with it.
                shared_->log.Error(shared_->name + " " + LogSafe(path, 120) +
                                   " failed: " + LogSafe(e.what()));
                const ApiError err(ApiCode::Internal, "Internal server error.");
                res = MakeResponse(req, http::status::internal_server_error, err.Body(),
                                   "application/json");
            }
        }
        LogLine(req, path, res.result_int(), started);
        Write(std::move(res));
    }

    // The time runs from the complete request to the finished response, without the sending. The
    // level is tested first to save building the text when it would be dropped.
    void LogLine(const HttpRequest& req, std::string_view path, unsigned status,
                 std::chrono::steady_clock::time_point started) {
        if (!shared_->log.Enabled(LogLevel::Debug)) return;
        const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::steady_clock::now() - started)
                            .count();
        // The path only: queries may carry tokens.
        shared_->log.Debug(shared_->name + " " + std::string(Sv(req.method_string())) + " " +
                           LogSafe(path, 120) + " " + std::to_string(status) + " " +
                           std::to_string(us) + "us");
    }

    void Write(HttpResponse res) {
        // Kept in a member because async_write only refers to it; it must stay in place until the
        // handler runs.
        response_ = std::make_shared<HttpResponse>(std::move(res));
        // Sending gets a deadline of its own, so time spent on reading or handling is not taken
        // from it.
        stream_.expires_after(std::chrono::seconds(shared_->limits.idleTimeoutSeconds));
        http::async_write(stream_, *response_,
                          [self = shared_from_this()](beast::error_code ec, std::size_t) {
                              if (ec || self->shared_->stopped) {
                                  self->Close();
                                  return;
                              }
                              // The response's own flag decides, so a refusal that cleared it
                              // closes even if the client asked to stay.
                              if (!self->response_->keep_alive()) {
                                  self->LingeringClose();
                                  return;
                              }
                              self->response_.reset();
                              self->Read();
                          });
    }

    // Closing with the client's unread body still arriving makes the kernel
    // reset the connection, which can destroy the answer before the client
    // reads it: stop sending, drop what still comes for a moment, then close.
    void LingeringClose() {
        beast::error_code ec;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
        if (ec) {
            Close();
            return;
        }
        if (!scratch_) scratch_ = std::make_unique<char[]>(kScratchBytes);
        // The lingering ends after 4 MiB or one second, whichever comes first, so a client that
        // keeps sending cannot hold the connection open.
        lingerLeft_ = kLingerBytes;
        stream_.expires_after(std::chrono::seconds(1));
        Linger();
    }

    void Linger() {
        stream_.async_read_some(boost::asio::buffer(scratch_.get(), kScratchBytes),
                                [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                                    // Compared before the subtraction, since lingerLeft_ is
                                    // unsigned and would wrap: with 10000 bytes left, a read of
                                    // 16384 closes. The client's own close and the passed deadline
                                    // both arrive as ec.
                                    if (ec || n >= self->lingerLeft_ || self->shared_->stopped) {
                                        self->Close();
                                        return;
                                    }
                                    self->lingerLeft_ -= n;
                                    self->Linger();
                                });
    }

    // 4,194,304 bytes, or 256 full reads into the scratch block.
    static constexpr std::size_t kLingerBytes = 4 << 20;
    std::size_t lingerLeft_ = 0;
    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
    static constexpr std::size_t kScratchBytes = 16 * 1024;
    // A request begins in header_ and moves on into parser_ or drain_, depending on its declared
    // length.
    std::optional<http::request_parser<http::empty_body>> header_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::optional<http::request_parser<http::buffer_body>> drain_;
    // Made at first need, since most requests neither drain nor linger, and then kept for the
    // connection's life.
    std::unique_ptr<char[]> scratch_;
    std::shared_ptr<HttpResponse> response_;
    std::shared_ptr<HttpListener::Shared> shared_;
};

HttpListener::HttpListener(asio::io_context& io, std::string name, const ServerLimits& limits,
                           HttpHooks hooks, Logger& log)
    : io_(io),
      acceptor_(io),
      retry_(io),
      shared_(std::make_shared<Shared>(
          Shared{std::move(name), limits, std::move(hooks), log, false, {}})) {}

HttpListener::~HttpListener() {
    beast::error_code ec;
    acceptor_.close(ec);
}

// Opens, binds and starts accepting; a failing step throws. The host must be a literal address, as
// names are not resolved. With port 0 the system picks one, and port_ is read back from the socket
// to tell which.
void HttpListener::Listen(const std::string& host, std::uint16_t port) {
    const tcp::endpoint endpoint(asio::ip::make_address(host), port);
    acceptor_.open(endpoint.protocol());
    // Lets a restarted server bind again while old connections on the port are still winding down.
    acceptor_.set_option(asio::socket_base::reuse_address(true));
    acceptor_.bind(endpoint);
    acceptor_.listen(asio::socket_base::max_listen_connections);
    port_ = acceptor_.local_endpoint().port();
    Accept();
}

// Keeps one accept pending: the handler ends by calling this again, or leaves that to the retry
// timer.
void HttpListener::Accept() {
    acceptor_.async_accept(io_, [this, shared = shared_](beast::error_code ec, tcp::socket socket) {
        // Tested through the captured `shared` before `this` is touched, because the handler may
        // run after the listener has gone.
        if (shared->stopped || ec == asio::error::operation_aborted) return;
        if (ec) {
            // Out of descriptors, say: accepting again at once would spin.
            shared->log.Warning(shared->name + " cannot accept: " + ec.message());
            retry_.expires_after(std::chrono::milliseconds(100));
            retry_.async_wait([this, shared](beast::error_code wec) {
                if (!wec && !shared->stopped) Accept();
            });
            return;
        }
        {
            // At the limit the socket is closed without an answer, and accepting goes on so that
            // later clients get in once places are free.
            if (shared->open.size() >= shared->limits.maxConnections) {
                shared->log.Warning(shared->name + " refused a connection: too many open");
                beast::error_code ignored;
                socket.close(ignored);
            } else {
                // Replies are small and answered at once; do not hold them back.
                beast::error_code ignored;
                socket.set_option(tcp::no_delay(true), ignored);
                // The temporary shared_ptr ends with this statement; the read begun by Start()
                // keeps the connection alive from then on.
                std::make_shared<HttpConnection>(std::move(socket), shared)->Start();
            }
        }
        Accept();
    });
}

void HttpListener::Stop() {
    // Set before anything is closed, so that handlers already queued see it and start nothing new.
    shared_->stopped = true;
    beast::error_code ec;
    acceptor_.close(ec);
    retry_.cancel();
    // Strong pointers are gathered first because a connection's destructor erases it from the map,
    // which must not happen while the loop walks that map.
    std::vector<std::shared_ptr<HttpConnection>> open;
    for (auto& [raw, weak] : shared_->open)
        if (auto c = weak.lock()) open.push_back(std::move(c));
    for (auto& c : open)
        c->Close();
}

// Upgraded connections have left the map and are not counted.
std::size_t HttpListener::OpenConnections() const {
    return shared_->open.size();
}

}  // namespace qgs
