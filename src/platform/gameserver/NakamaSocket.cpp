/*
 * Keeps one WebSocket to the game server and matches JSON requests with their answers. The public
 * methods post their work to the I/O thread, where Impl holds the state without a lock; results
 * and listener calls run on that thread too. Connecting goes from name lookup through TCP connect
 * and handshake to opened; from then on readLoop feeds handle, and write drains a queue one
 * message at a time. A generation number, raised whenever a stream is dropped or replaced, tells a
 * late handler that its stream is gone. A lost connection is retried until the count runs out.
 */
#include "platform/gameserver/NakamaSocket.h"

#include <deque>
#include <future>
#include <map>
#include <thread>
#include <utility>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "platform/gameserver/Base64.h"
#include "platform/gameserver/BeastHttp.h"
#include "platform/gameserver/IoThread.h"
#include "platform/gameserver/NakamaJson.h"

namespace platform {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using nlohmann::json;

namespace {

// Code -1 marks a failure found on this side; a server error carries the server's code, or 0 when
// it gives none. schedulePing compares this code and the text "timed out", so a change to either
// must be made there as well.
SocketError transportError(std::string message) {
    return SocketError{-1, std::move(message)};
}

}  // namespace

// Lives on the socket's thread: every member is touched there only.
struct NakamaSocket::Impl : std::enable_shared_from_this<Impl> {
    using Reply = std::function<void(const json* reply, std::optional<SocketError>)>;
    // Connecting is the first attempt, Reconnecting covers both the pause before a retry and the
    // retry itself, and Closing is the wait for the close handshake. request and writeNext send
    // only in Open.
    enum class State { Closed, Connecting, Open, Reconnecting, Closing };

    // A request waiting for its answer, kept under its cid. Whoever takes it out of the map first
    // (the reply, the time-out, a failed write or a dropped stream) answers it; the others then
    // find nothing, so it is not answered twice.
    struct Pending {
        std::unique_ptr<asio::steady_timer> timer;
        Reply reply;
    };
    // One run of lookup, connect and handshake, shared by its handlers. The time-out can race with
    // a step that has just completed: the first to end the attempt sets `finished`, and the others
    // turn back.
    struct Attempt {
        Done done;
        bool finished = false;
    };
    // `written` runs when the text has gone out or has failed to; it may be null, as for a pong.
    struct Outgoing {
        std::string text;
        Done written;
    };

    Impl(asio::io_context& io, SocketOptions options)
        : io(io),
          options(std::move(options)),
          resolver(io),
          connectTimer(io),
          pingTimer(io),
          retryTimer(io) {}

    asio::io_context& io;
    SocketOptions options;
    // Called through a copy: a listener may drop the socket it listens to.
    SocketListener listener;
    // Read by isConnected on the caller's thread, hence atomic. It turns false as soon as a close
    // starts, before `state` reaches Closed.
    std::atomic<bool> open{false};

    State state = State::Closed;
    std::unique_ptr<websocket::stream<beast::tcp_stream>> ws;
    // The number of the current stream. Stream handlers keep the number they started with and
    // return when it differs, before they touch `ws`, which may by then be another stream or null.
    std::uint64_t generation = 0;
    tcp::resolver resolver;
    // Limits a whole connect attempt and, once the socket is open, is used again to limit the
    // close handshake.
    asio::steady_timer connectTimer;
    asio::steady_timer pingTimer;
    asio::steady_timer retryTimer;
    beast::flat_buffer readBuffer;
    std::deque<Outgoing> outbox;
    bool writing = false;
    std::map<std::string, Pending> pending;
    // Runs on across reconnects, so a cid is not used again for a request of a later connection.
    std::uint64_t nextCid = 1;
    std::string token;
    bool appearOnline = false;
    std::chrono::milliseconds connectTimeout{5000};
    // Retries still allowed. reconnectAttempt counts those made since the last full count was
    // given and sets the length of the pause.
    int reconnectsLeft = 0;
    int reconnectAttempt = 0;
    std::chrono::steady_clock::time_point openedAt;
    bool notifyOnClose = true;
    std::vector<Done> closeWaiters;
    std::shared_ptr<Attempt> attempt;  // the connect under way

    // --- connecting ---

    void connect(Done done) {
        // An open socket is a success at once: no new stream is made and `connected` is not told
        // again.
        if (state == State::Open) {
            if (done) done(std::nullopt);
            return;
        }
        // Refused with the same words while retrying or closing; a new connect has to wait for
        // Closed.
        if (state != State::Closed) {
            if (done) done(transportError("already connecting"));
            return;
        }
        state = State::Connecting;
        reconnectsLeft = options.reconnectCount;
        reconnectAttempt = 0;
        openStream(std::move(done));
    }

    // Starts a new stream for a first connect, or for a retry with a null `done`. Each step starts
    // the next from its handler, and any failure goes to connectFailed, which decides by `state`
    // between an answer and another retry.
    void openStream(Done done) {
        const std::uint64_t gen = ++generation;
        ws = std::make_unique<websocket::stream<beast::tcp_stream>>(io);
        // A longer incoming message fails the read, which counts as a lost connection.
        ws->read_message_max(options.maxMessageBytes);
        // Bytes of a half-read message from the former stream must not end up in front of the new
        // stream's first one.
        readBuffer.clear();
        auto self = shared_from_this();
        auto answered = std::make_shared<Attempt>(Attempt{std::move(done)});
        attempt = answered;
        // One time-out spans all the steps: with 5000 ms, a lookup that takes 2000 leaves 3000 for
        // connect and handshake together.
        connectTimer.expires_after(connectTimeout);
        connectTimer.async_wait([self, gen, answered](beast::error_code ec) {
            if (ec || gen != self->generation || answered->finished) return;
            // Ends whichever step is under way: the cancel stops a lookup, closing the socket
            // stops a connect or handshake. Their handlers still run, but by then connectFailed
            // has marked the attempt finished.
            self->resolver.cancel();
            beast::error_code ignored;
            beast::get_lowest_layer(*self->ws).socket().close(ignored);
            self->connectFailed(answered, "timed out");
        });
        resolver.async_resolve(
            options.host, std::to_string(options.port),
            [self, gen, answered](beast::error_code ec, tcp::resolver::results_type results) {
                if (gen != self->generation || answered->finished) return;
                if (ec) return self->connectFailed(answered, "unreachable: " + ec.message());
                beast::get_lowest_layer(*self->ws).async_connect(
                    results, [self, gen, answered](beast::error_code ec, auto) {
                        if (gen != self->generation || answered->finished) return;
                        if (ec)
                            return self->connectFailed(answered, "unreachable: " + ec.message());
                        self->handshake(gen, answered);
                    });
            });
    }

    // The token is URL-encoded because it travels in the query, where a character such as `&` or
    // `+` would change its meaning.
    void handshake(std::uint64_t gen, std::shared_ptr<Attempt> answered) {
        std::string target =
            "/ws?lang=en&format=json&status=" + std::string(appearOnline ? "true" : "false") +
            "&token=" + urlEncode(token);
        auto self = shared_from_this();
        ws->async_handshake(options.host + ":" + std::to_string(options.port), target,
                            [self, gen, answered](beast::error_code ec) {
                                if (gen != self->generation || answered->finished) return;
                                if (ec)
                                    return self->connectFailed(answered,
                                                               "refused: " + ec.message());
                                self->opened(answered);
                            });
    }

    // Reading and pinging start before anyone is told, and the caller's `done` comes before the
    // listener's `connected`. After a retry `done` is null, so `connected` is the only news of it
    // and comes again with each reconnect.
    void opened(std::shared_ptr<Attempt> answered) {
        connectTimer.cancel();
        state = State::Open;
        open = true;
        openedAt = std::chrono::steady_clock::now();
        readLoop(generation);
        schedulePing();
        answered->finished = true;
        Done done = std::move(answered->done);
        if (done) done(std::nullopt);
        if (auto notify = listener.connected) notify();
    }

    // During a reconnect the reason is not passed on; the failure only leads to the next retry. A
    // failed first connect is not retried: its stream is dropped and the caller gets the reason.
    void connectFailed(std::shared_ptr<Attempt> answered, std::string why) {
        connectTimer.cancel();
        answered->finished = true;
        Done done = std::move(answered->done);
        if (state == State::Reconnecting) {
            retryOrGiveUp();
            return;
        }
        dropStream();
        state = State::Closed;
        if (done) done(transportError(std::move(why)));
    }

    // --- losing and closing ---

    void dropStream() {
        // Raised first, so that this stream's handlers, which run with an error once the socket is
        // closed, do nothing. `state` is left for the caller to set.
        ++generation;
        open = false;
        pingTimer.cancel();
        connectTimer.cancel();
        if (ws) {
            beast::error_code ignored;
            beast::get_lowest_layer(*ws).socket().close(ignored);
        }
        // Answered from moved-out lists: an answer may drop the socket.
        auto unsent = std::move(outbox);
        outbox.clear();
        writing = false;
        // Both lists are emptied before any callback runs. A queued request's `written` then finds
        // no pending entry and stays silent, and the loop over `waiting` gives it its one answer,
        // as it does for requests already sent.
        auto waiting = std::move(pending);
        pending.clear();
        for (auto& item : unsent)
            if (item.written) item.written(transportError("connection lost"));
        for (auto& [cid, p] : waiting) {
            p.timer->cancel();
            if (p.reply) p.reply(nullptr, transportError("connection lost"));
        }
    }

    // Reached from a failed read, a failed write or an unanswered ping. One break can cause
    // several of these; the first drops the stream and leaves Open, so the later ones have no
    // effect.
    void lost() {
        if (state != State::Open) return;
        // A connection that held for a while earns the full count again; one
        // dropped at once does not, so a server that hangs up on every
        // connection is given up on.
        if (std::chrono::steady_clock::now() - openedAt >= options.stableAfter) {
            // With a count of 3, a connection regained on the second retry has one retry left if
            // it falls again early, and 3 if it held for `stableAfter`.
            reconnectsLeft = options.reconnectCount;
            reconnectAttempt = 0;
        }
        // Outstanding requests fail now and are not sent again after a reconnect. The listener
        // hears of the loss only when the retries are used up.
        dropStream();
        state = State::Reconnecting;
        retryOrGiveUp();
    }

    // Plans the next retry or gives up. The pause grows by one step each time: a reconnectPause of
    // 500 ms gives waits of 500, 1000 and 1500. With a count of 0 the first loss ends in Closed at
    // once.
    void retryOrGiveUp() {
        if (reconnectsLeft <= 0) {
            // connectFailed leaves the stream of a failed retry in place, so the last one is
            // dropped here.
            dropStream();
            state = State::Closed;
            if (auto notify = listener.error) notify(transportError("connection lost"));
            if (auto notify = listener.disconnected) notify();
            return;
        }
        --reconnectsLeft;
        ++reconnectAttempt;
        auto self = shared_from_this();
        retryTimer.expires_after(options.reconnectPause * reconnectAttempt);
        retryTimer.async_wait([self](beast::error_code ec) {
            // A close during the pause changes the state, so a timer that has already fired opens
            // nothing.
            if (ec || self->state != State::Reconnecting) return;
            self->openStream(nullptr);
        });
    }

    // Ends the connection from any state. On a closed socket it succeeds without telling the
    // listener. Calls made during Closing join the waiters, and the last call's `notify` decides
    // whether `disconnected` is told.
    void close(bool notify, Done done) {
        if (state == State::Closed) {
            if (done) done(std::nullopt);
            return;
        }
        if (done) closeWaiters.push_back(std::move(done));
        notifyOnClose = notify;
        if (state == State::Closing) return;
        if (state != State::Open) {  // connecting or between retries
            // No close handshake is possible yet, so this ends at once. A connect still waiting is
            // answered "closed" before the close's own waiters; between retries the attempt is
            // already finished and has nobody to answer.
            retryTimer.cancel();
            dropStream();
            if (attempt && !attempt->finished) {
                attempt->finished = true;
                if (attempt->done) attempt->done(transportError("closed"));
            }
            finishClose();
            return;
        }
        state = State::Closing;
        open = false;
        pingTimer.cancel();
        auto self = shared_from_this();
        const std::uint64_t gen = generation;
        // A server that never answers the close does not hold it up.
        connectTimer.expires_after(options.requestTimeout);
        // connectTimer is free here, since opened has cancelled it. Whichever comes first, this
        // timer or the close handler, drops the stream and so raises the generation; the other
        // then returns, and finishClose runs once.
        connectTimer.async_wait([self, gen](beast::error_code ec) {
            if (ec || gen != self->generation || self->state != State::Closing) return;
            self->dropStream();
            self->finishClose();
        });
        ws->async_close(websocket::close_code::normal, [self, gen](beast::error_code) {
            if (gen != self->generation || self->state != State::Closing) return;
            self->dropStream();
            self->finishClose();
        });
    }

    // The state is Closed before anyone is told; the waiters come first, then the listener.
    void finishClose() {
        state = State::Closed;
        auto waiters = std::move(closeWaiters);
        closeWaiters.clear();
        for (auto& waiter : waiters)
            waiter(std::nullopt);
        if (auto notify = listener.disconnected; notifyOnClose && notify) notify();
    }

    // --- reading ---

    void readLoop(std::uint64_t gen) {
        // The next read starts only after handle has returned, so messages are handled one by one
        // in the order they arrive.
        auto self = shared_from_this();
        ws->async_read(readBuffer, [self, gen](beast::error_code ec, std::size_t) {
            if (gen != self->generation) return;
            if (ec) {
                // While closing, a failed read is expected, and the close handler or its time-out
                // finishes the job.
                if (self->state == State::Open) self->lost();
                return;
            }
            std::string text = beast::buffers_to_string(self->readBuffer.data());
            self->readBuffer.consume(self->readBuffer.size());
            self->handle(text);
            // A callback run by handle may have dropped the socket, which leaves `ws` null; the
            // generation shows it.
            if (gen == self->generation && self->state == State::Open) self->readLoop(gen);
        });
    }

    void handle(const std::string& text) {
        // The last argument turns exceptions off: text that is no JSON gives a discarded value,
        // which fails the object check just as an array or a bare number does.
        const json envelope = json::parse(text, nullptr, false);
        if (!envelope.is_object()) {
            eng::Log::warning("Game server socket: unreadable message dropped (" +
                              std::to_string(text.size()) + " bytes)");
            return;
        }
        const std::string cid = jsonText(envelope, "cid");
        // A cid marks the answer to one of our requests. It goes to that request alone, errors
        // included, and not to the listener. Messages without one were sent by the server on its
        // own.
        if (!cid.empty()) {
            auto it = pending.find(cid);
            if (it == pending.end()) return;  // answered by its time-out already
            Pending p = std::move(it->second);
            pending.erase(it);
            p.timer->cancel();
            const json& error = jsonMember(envelope, "error");
            // The reply gets a pointer to the local envelope, valid only during the call; with an
            // error it is null.
            if (error.is_object())
                p.reply(nullptr, SocketError{static_cast<int>(jsonInt(error, "code").value_or(0)),
                                             jsonText(error, "message")});
            else
                p.reply(&envelope, std::nullopt);
            return;
        }
        if (const json& m = jsonMember(envelope, "matchmaker_matched"); m.is_object()) {
            if (auto notify = listener.matchmakerMatched) notify(readMatched(m));
        } else if (const json& d = jsonMember(envelope, "match_data"); d.is_object()) {
            MatchState state;
            state.matchId = jsonText(d, "match_id");
            // A number and a text both read, so 7 and "7" give 7; a missing code gives 0.
            state.opCode = jsonInt(d, "op_code").value_or(0);
            auto bytes = base64Decode(jsonText(d, "data"));
            if (!bytes) {
                eng::Log::warning("Game server socket: match data with unreadable bytes dropped");
                return;
            }
            state.data = std::move(*bytes);
            state.sender = readPresence(jsonMember(d, "presence"));
            if (auto notify = listener.matchState) notify(state);
        } else if (const json& p = jsonMember(envelope, "match_presence_event"); p.is_object()) {
            MatchPresenceEvent event;
            event.matchId = jsonText(p, "match_id");
            for (const char* key : {"joins", "leaves"}) {
                const json& list = jsonMember(p, key);
                if (!list.is_array()) continue;
                // The first letter picks the list: `joins` begins with j, so the other key fills
                // `leaves`.
                auto& into = key[0] == 'j' ? event.joins : event.leaves;
                for (const json& presence : list)
                    into.push_back(readPresence(presence));
            }
            if (auto notify = listener.matchPresence) notify(event);
        } else if (jsonMember(envelope, "ping").is_object()) {
            // The pong goes through the queue like everything else, as a write may be under way.
            write(json{{"pong", json::object()}}.dump(), nullptr);
        } else if (const json& e = jsonMember(envelope, "error"); e.is_object()) {
            if (auto notify = listener.error)
                notify(SocketError{static_cast<int>(jsonInt(e, "code").value_or(0)),
                                   jsonText(e, "message")});
        }
        // Anything else (status events, notifications, a stray pong) is not ours.
    }

    // Inside Impl this name hides the readUser of NakamaJson.h, which reads another type.
    // Properties of the wrong type are skipped one by one; an integer passes as a number and
    // becomes a double.
    static MatchmakerUser readUser(const json& user) {
        MatchmakerUser out;
        out.presence = readPresence(jsonMember(user, "presence"));
        if (const json& s = jsonMember(user, "string_properties"); s.is_object())
            for (auto& [k, v] : s.items())
                if (v.is_string()) out.stringProperties[k] = v.get<std::string>();
        if (const json& n = jsonMember(user, "numeric_properties"); n.is_object())
            for (auto& [k, v] : n.items())
                if (v.is_number()) out.numericProperties[k] = v.get<double>();
        return out;
    }

    static MatchmakerMatched readMatched(const json& m) {
        MatchmakerMatched out;
        out.ticket = jsonText(m, "ticket");
        out.matchId = jsonText(m, "match_id");
        out.token = jsonText(m, "token");
        if (const json& users = jsonMember(m, "users"); users.is_array())
            for (const json& user : users)
                out.users.push_back(readUser(user));
        out.self = readUser(jsonMember(m, "self"));
        return out;
    }

    // --- writing ---

    void write(std::string text, Done written) {
        // A running write picks the new text up when it is done. Beast allows one write at a time
        // on a stream, so a second must not be started beside it.
        outbox.push_back({std::move(text), std::move(written)});
        if (!writing) writeNext();
    }

    void writeNext() {
        // Outside Open the queue stays as it is until dropStream answers it. Clearing `writing`
        // lets a later write start the chain again.
        if (outbox.empty() || state != State::Open) {
            writing = false;
            return;
        }
        writing = true;
        ws->text(true);
        auto self = shared_from_this();
        const std::uint64_t gen = generation;
        // The buffer only points at the text, so the item stays at the front until the write is
        // over; adding to the back of a deque does not move it.
        ws->async_write(asio::buffer(outbox.front().text),
                        [self, gen](beast::error_code ec, std::size_t) {
                            if (gen != self->generation) return;
                            Outgoing item = std::move(self->outbox.front());
                            self->outbox.pop_front();
                            if (ec) {
                                // This item has left the queue, so it is answered here; lost then
                                // fails the rest.
                                if (item.written) item.written(transportError("connection lost"));
                                self->lost();
                                return;
                            }
                            if (item.written) item.written(std::nullopt);
                            self->writeNext();
                        });
    }

    // Sends the envelope under a new cid and gives `reply` one call, with the server's answer or
    // an error, unless shutdown comes first. Without an open connection that call happens at once,
    // inside this method.
    void request(json envelope, Reply reply) {
        if (state != State::Open) {
            reply(nullptr, transportError("not connected"));
            return;
        }
        const std::string cid = std::to_string(nextCid++);
        envelope["cid"] = cid;
        Pending p;
        p.timer = std::make_unique<asio::steady_timer>(io);
        p.timer->expires_after(options.requestTimeout);
        auto self = shared_from_this();
        // The time-out runs from here, so time spent in the queue counts. A timer that fired just
        // before it was cancelled finds no entry and does nothing.
        p.timer->async_wait([self, cid](beast::error_code ec) {
            if (ec) return;
            auto it = self->pending.find(cid);
            if (it == self->pending.end()) return;
            Reply r = std::move(it->second.reply);
            self->pending.erase(it);
            r(nullptr, transportError("timed out"));
        });
        p.reply = std::move(reply);
        // Stored before the text is handed to write, so that an answer or a failure finds it by
        // its cid.
        pending.emplace(cid, std::move(p));
        write(envelope.dump(), [self, cid](std::optional<SocketError> error) {
            // A written request is only half done: it stays pending until its answer or time-out.
            if (!error) return;
            auto it = self->pending.find(cid);
            if (it == self->pending.end()) return;
            Reply r = std::move(it->second.reply);
            it->second.timer->cancel();
            self->pending.erase(it);
            r(nullptr, error);
        });
    }

    // --- pinging ---

    void schedulePing() {
        // Zero or a negative interval turns pinging off.
        if (options.pingInterval.count() <= 0) return;
        auto self = shared_from_this();
        const std::uint64_t gen = generation;
        pingTimer.expires_after(options.pingInterval);
        pingTimer.async_wait([self, gen](beast::error_code ec) {
            if (ec || gen != self->generation || self->state != State::Open) return;
            // The next ping is planned only after this one is answered, so two never overlap. With
            // an interval of 10 s and a request time-out of 5 s, a silent server is noticed about
            // 15 s after the last answer.
            self->request(json{{"ping", json::object()}},
                          [self, gen](const json*, std::optional<SocketError> error) {
                              if (gen != self->generation) return;
                              // Only silence counts as a lost connection here. An error sent by
                              // the server is still an answer, so pinging goes on.
                              if (error && error->code == -1 && error->message == "timed out") {
                                  self->lost();
                                  return;
                              }
                              self->schedulePing();
                          });
        });
    }

    // Must run on the socket's thread. The callbacks are thrown away first, because dropStream
    // would otherwise answer them; it then only closes the socket and voids the handlers still to
    // come.
    void shutdown() {
        // Nothing is told anything once the owner is gone.
        listener = {};
        pending.clear();
        outbox.clear();
        closeWaiters.clear();
        if (attempt) attempt->finished = true;
        retryTimer.cancel();
        resolver.cancel();
        dropStream();
        ws.reset();
        state = State::Closed;
    }
};

NakamaSocket::NakamaSocket(SocketOptions options)
    : io_(std::make_unique<IoThread>()),
      impl_(std::make_shared<Impl>(io_->context(), std::move(options))) {}

NakamaSocket::~NakamaSocket() {
    if (io_->onThread()) {
        // Dropped from one of its own notifications: the thread cannot wait
        // for itself, so another one finishes the teardown once it returns.
        impl_->shutdown();
        // Both owners move into the new thread, which frees them in the same order as the normal
        // path below.
        std::thread([io = std::move(io_), impl = std::move(impl_)]() mutable {
            impl.reset();
            io.reset();
        }).detach();
        return;
    }
    // The posted job refers to this local promise, so the wait also keeps it alive until the job
    // has set it.
    std::promise<void> closed;
    auto impl = impl_;
    asio::post(io_->context(), [impl, &closed] {
        impl->shutdown();
        closed.set_value();
    });
    closed.get_future().wait();
    // Its timers and streams must go before the I/O context: what pending
    // handlers still hold goes with them as the context shuts down.
    impl_.reset();
    impl.reset();
    io_.reset();
}

void NakamaSocket::setListener(SocketListener listener) {
    // The swap happens on the socket's thread, so it cannot cut into a notification that is
    // reading the old listener.
    auto impl = impl_;
    asio::post(io_->context(), [impl, listener = std::move(listener)]() mutable {
        impl->listener = std::move(listener);
    });
}

void NakamaSocket::connect(const GameSession& session, bool appearOnline, int timeoutMs,
                           Done done) {
    auto impl = impl_;
    asio::post(io_->context(), [impl, token = session.token, appearOnline, timeoutMs,
                                done = std::move(done)]() mutable {
        // Token and settings change only in Closed, as a running retry still reads them. A
        // time-out of 0 or less means 5000 ms.
        if (impl->state == Impl::State::Closed) {
            impl->token = token;
            impl->appearOnline = appearOnline;
            impl->connectTimeout = std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : 5000);
        }
        impl->connect(std::move(done));
    });
}

void NakamaSocket::close(bool notify, Done done) {
    auto impl = impl_;
    asio::post(io_->context(), [impl, notify, done = std::move(done)]() mutable {
        impl->close(notify, std::move(done));
    });
}

// Shows what the socket's thread has reached so far; a connect or close just posted may not show
// yet.
bool NakamaSocket::isConnected() const {
    return impl_->open.load();
}

namespace {

using Reply = NakamaSocket::Impl::Reply;

// For requests whose answer holds nothing the caller needs: the envelope is ignored and only the
// error is passed on.
Reply plainReply(RealtimeSocket::Done done) {
    return [done = std::move(done)](const json*, std::optional<SocketError> error) {
        if (done) done(std::move(error));
    };
}

// The error is checked first, since `reply` is null whenever there is one. An answer without a
// `match` object becomes an error with code -1.
Reply matchReply(RealtimeSocket::MatchDone done) {
    return [done = std::move(done)](const json* reply, std::optional<SocketError> error) {
        if (!done) return;
        if (error) return done(std::nullopt, std::move(error));
        const json& match = jsonMember(*reply, "match");
        if (!match.is_object()) return done(std::nullopt, transportError("bad reply: no match"));
        done(readMatch(match), std::nullopt);
    };
}

}  // namespace

// The JSON is built on the caller's thread, so `request` need not outlive the call. Both property
// members start as objects, so that an empty map goes out as {} and not as null.
void NakamaSocket::addMatchmaker(const MatchmakerRequest& request, TicketDone done) {
    json add{{"min_count", request.minCount},
             {"max_count", request.maxCount},
             {"query", request.query},
             {"string_properties", json::object()},
             {"numeric_properties", json::object()}};
    for (const auto& [k, v] : request.stringProperties)
        add["string_properties"][k] = v;
    for (const auto& [k, v] : request.numericProperties)
        add["numeric_properties"][k] = v;
    auto impl = impl_;
    asio::post(io_->context(), [impl, envelope = json{{"matchmaker_add", std::move(add)}},
                                done = std::move(done)]() mutable {
        impl->request(
            std::move(envelope),
            [done = std::move(done)](const json* reply, std::optional<SocketError> error) {
                if (!done) return;
                if (error) return done(std::nullopt, std::move(error));
                std::string ticket = jsonText(jsonMember(*reply, "matchmaker_ticket"), "ticket");
                // A missing ticket reads as empty text, so this one check covers both cases.
                if (ticket.empty())
                    return done(std::nullopt, transportError("bad reply: no ticket"));
                done(std::move(ticket), std::nullopt);
            });
    });
}

void NakamaSocket::removeMatchmaker(const std::string& ticket, Done done) {
    auto impl = impl_;
    // The nested braces make an object, since each inner pair begins with a string:
    // {"matchmaker_remove": {"ticket": ...}}.
    asio::post(io_->context(), [impl, envelope = json{{"matchmaker_remove", {{"ticket", ticket}}}},
                                done = std::move(done)]() mutable {
        impl->request(std::move(envelope), plainReply(std::move(done)));
    });
}

// Differs from joinMatch only in the member that names the match; both answers are read by
// matchReply.
void NakamaSocket::joinMatchByToken(const std::string& token, MatchDone done) {
    auto impl = impl_;
    asio::post(io_->context(), [impl, envelope = json{{"match_join", {{"token", token}}}},
                                done = std::move(done)]() mutable {
        impl->request(std::move(envelope), matchReply(std::move(done)));
    });
}

void NakamaSocket::joinMatch(const std::string& matchId, MatchDone done) {
    auto impl = impl_;
    asio::post(io_->context(), [impl, envelope = json{{"match_join", {{"match_id", matchId}}}},
                                done = std::move(done)]() mutable {
        impl->request(std::move(envelope), matchReply(std::move(done)));
    });
}

void NakamaSocket::leaveMatch(const std::string& matchId, Done done) {
    auto impl = impl_;
    asio::post(io_->context(), [impl, envelope = json{{"match_leave", {{"match_id", matchId}}}},
                                done = std::move(done)]() mutable {
        impl->request(std::move(envelope), plainReply(std::move(done)));
    });
}

// The op code goes out as text, 7 as "7", so that a reader which holds numbers as doubles cannot
// round it. The data goes as base64, because a JSON string cannot hold arbitrary bytes.
void NakamaSocket::sendMatchState(const std::string& matchId, std::int64_t opCode,
                                  const std::string& data, Done done) {
    // The server does not answer match data; it is done once written.
    json envelope{{"match_data_send",
                   {{"match_id", matchId},
                    {"op_code", std::to_string(opCode)},
                    {"data", base64Encode(data)}}}};
    auto impl = impl_;
    asio::post(io_->context(), [impl, text = envelope.dump(), done = std::move(done)]() mutable {
        // Checked here because write would only leave the text in the queue while no connection is
        // open.
        if (impl->state != Impl::State::Open) {
            if (done) done(transportError("not connected"));
            return;
        }
        impl->write(std::move(text), std::move(done));
    });
}

}  // namespace platform
