/*
 * Holds one current realtime socket and runs the matchmaker and match calls over it. A call goes
 * through withSocket to ConnectAsync, which makes and connects a socket when none is held, and the
 * server's answer comes back to the caller through post. Each socket has a Link, and its
 * notifications count only while that is attached. mutex_ guards the socket and the links;
 * connecting_ and waiters_ have no lock, so ConnectAsync and finishConnect must run on the same
 * thread.
 */
#include "app/network/SocketWrapper.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "engine/log.h"

namespace app {

// The wrapper's tie to one socket: the socket's notifications act only
// while it is attached.
struct SocketWrapper::Link {
    // Atomic, because a notification may read it on the socket's thread while the wrapper detaches
    // on another.
    std::atomic<bool> attached{true};
};

SocketWrapper::SocketWrapper(Services services) : services_(std::move(services)) {}

SocketWrapper::~SocketWrapper() {
    SocketPtr socket;
    {
        std::lock_guard lock(mutex_);
        // All links are detached, not just the current one: a socket given up by DisconnectAsync
        // may still be closing, and its listener holds a pointer to this wrapper.
        for (auto& weak : links_)
            if (auto link = weak.lock()) link->attached = false;
        // Moved out so that the socket is destroyed after the lock is released.
        socket = std::move(socket_);
        link_.reset();
    }
    // A socket going with its owner notifies nothing more.
    socket.reset();
}

void SocketWrapper::post(Action action) const {
    if (services_.post) {
        services_.post(std::move(action));
        return;
    }
    // Without a post service the action runs at once on the calling thread, before post returns.
    action();
}

// Returns a shared copy, so the socket stays alive for the caller even if another thread drops
// socket_ meanwhile.
SocketWrapper::SocketPtr SocketWrapper::current() const {
    std::lock_guard lock(mutex_);
    return socket_;
}

bool SocketWrapper::HasSocket() const {
    return current() != nullptr;
}

// The listener shares ownership of the link, so the flag can still be read when the wrapper is
// gone, and `this` is used only after that check. The match events are raised directly on the
// notifying thread; only the analytics are posted.
void SocketWrapper::attach(const SocketPtr& socket, const std::shared_ptr<Link>& link) {
    platform::SocketListener listener;
    auto analytics = [this](std::string name, std::map<std::string, std::string> params) {
        // Analytics belong to the main thread.
        post([this, name = std::move(name), params = std::move(params)] {
            if (services_.analytics) services_.analytics("network", name, params);
        });
    };
    listener.connected = [link, analytics] {
        if (link->attached) analytics("SocketConnect", {});
    };
    listener.disconnected = [this, link, analytics] {
        // The exchange lets the first disconnect through and detaches the socket in the same step,
        // so later notifications from it, a second disconnect included, do nothing.
        if (!link->attached.exchange(false)) return;
        analytics("SocketDIsconnect", {});
        onDisconnected(link);
    };
    listener.error = [this, link, analytics](const platform::SocketError& error) {
        if (!link->attached) return;
        analytics("SocketError", {{"error_message", error.message}});
        if (services_.networkError) services_.networkError();
    };
    listener.matchmakerMatched = [link](const platform::MatchmakerMatched& matched) {
        if (link->attached) OnMatchmakerMatched.raise(matched);
    };
    listener.matchState = [link](const platform::MatchState& state) {
        if (link->attached) OnMatchState.raise(state);
    };
    listener.matchPresence = [link](const platform::MatchPresenceEvent& presence) {
        if (link->attached) OnMatchPresence.raise(presence);
    };
    socket->setListener(std::move(listener));
}

void SocketWrapper::onDisconnected(const std::shared_ptr<Link>& link) {
    bool wasCurrent = false;
    SocketPtr dropped;
    {
        std::lock_guard lock(mutex_);
        // Only the current socket's link may clear the state. If a new socket has taken over, or
        // DisconnectAsync has already emptied link_, a late disconnect leaves everything as it is
        // and OnDisconnect is not raised again.
        if (link_ == link) {
            wasCurrent = true;
            dropped = std::move(socket_);
            link_.reset();
        }
    }
    if (!wasCurrent) return;
    // Dropped on the main thread: a socket is not destroyed inside its own
    // notification when that can be helped.
    post([dropped = std::move(dropped)] {});
    OnDisconnect.raise();
}

// Ends in one of three ways: a held socket answers true at once, one still connecting queues the
// caller, and none at all starts a new connection. `done` may therefore run before this returns.
void SocketWrapper::ConnectAsync(std::function<void(bool)> done) {
    if (current()) {
        if (connecting_) {
            waiters_.push_back(std::move(done));
            return;
        }
        done(true);
        return;
    }
    platform::GameServerClient* client = services_.client ? services_.client() : nullptr;
    if (!client) {
        eng::Log::warning("[SocketWrapper] No game-server client; the socket cannot be made");
        post([done = std::move(done)] { done(false); });
        return;
    }
    SocketPtr socket = client->createSocket(kReconnectCount);
    auto link = std::make_shared<Link>();
    // The listener is in place before the socket is published or connected, so no early
    // notification is missed.
    attach(socket, link);
    {
        std::lock_guard lock(mutex_);
        socket_ = socket;
        link_ = link;
        // Links whose sockets are gone are dropped here, which keeps the list from growing with
        // every reconnect.
        links_.erase(std::remove_if(links_.begin(), links_.end(),
                                    [](const std::weak_ptr<Link>& l) { return l.expired(); }),
                     links_.end());
        links_.push_back(link);
    }
    // Set before authenticating, which may answer at once: finishConnect would then find no
    // waiter, and connecting_ would stay true afterwards.
    connecting_ = true;
    waiters_.push_back(std::move(done));
    // A weak reference, so a pending login does not keep a dropped socket alive. If it is gone by
    // then, the connect ends as failed.
    std::weak_ptr<platform::RealtimeSocket> weak = socket;
    services_.authenticate([this, weak](std::optional<platform::GameSession> session) {
        SocketPtr socket = weak.lock();
        if (!session || !socket) {
            finishConnect(false);
            return;
        }
        socket->connect(*session, kAppearOnline, kConnectTimeoutMs,
                        [this](std::optional<platform::SocketError> error) {
                            if (error)
                                eng::Log::info("[SocketWrapper] Connect failed: " + error->message);
                            // The answer may come on the socket's thread, so the waiters are
                            // called through post.
                            post([this, ok = !error] { finishConnect(ok); });
                        });
    });
}

void SocketWrapper::finishConnect(bool ok) {
    // The state is reset and the waiters moved out before the first one runs. A waiter may call
    // ConnectAsync again, and adding to the list being walked would invalidate the loop.
    connecting_ = false;
    auto waiting = std::move(waiters_);
    waiters_.clear();
    for (auto& done : waiting)
        done(ok);
}

// Reports the network error, then runs `then`. With a post service the report is queued while
// `then` runs right here, so `then` must not count on the report having been handled.
void SocketWrapper::fail(Action then) {
    if (services_.post && services_.networkError)
        services_.post(services_.networkError);
    else if (services_.networkError)
        services_.networkError();
    if (then) then();
}

void SocketWrapper::withSocket(std::function<void(platform::RealtimeSocket&)> call, Action failed) {
    ConnectAsync([this, call = std::move(call), failed = std::move(failed)](bool ok) mutable {
        // Fetched again, since the socket may have been dropped between the connect and this step.
        // The local copy also keeps it alive during `call`.
        SocketPtr socket = current();
        if (!ok || !socket) {
            fail(std::move(failed));
            return;
        }
        call(*socket);
    });
}

void SocketWrapper::AddMatchmakerAsync(const std::string& query, int minCount, int maxCount,
                                       const std::map<std::string, std::string>& stringProperties,
                                       const std::map<std::string, double>& numericProperties,
                                       TicketDone done) {
    platform::MatchmakerRequest request;
    request.query = query;
    request.minCount = minCount;
    request.maxCount = maxCount;
    request.stringProperties = stringProperties;
    request.numericProperties = numericProperties;
    // Shared because the success and the failure handler both need the one callback, and
    // std::function requires copyable captures.
    auto shared = std::make_shared<TicketDone>(std::move(done));
    withSocket(
        [this, request, shared](platform::RealtimeSocket& socket) {
            socket.addMatchmaker(
                request, [this, shared](std::optional<std::string> ticket,
                                        std::optional<platform::SocketError> error) {
                    // An answer without a ticket counts as a failure even when no error came with
                    // it.
                    if (error || !ticket) {
                        post([this, shared] { fail([shared] { (*shared)(std::nullopt); }); });
                        return;
                    }
                    post([shared, ticket] { (*shared)(ticket); });
                });
        },
        [shared] { (*shared)(std::nullopt); });
}

void SocketWrapper::RemoveMatchmakerAsync(const std::optional<std::string>& ticket, Done done) {
    // With nothing to remove, this ends without opening a connection. `done` is called unchecked
    // here, so it must not be empty.
    if (!ticket) {
        done();
        return;
    }
    auto shared = std::make_shared<Done>(std::move(done));
    withSocket(
        [this, id = *ticket, shared](platform::RealtimeSocket& socket) {
            socket.removeMatchmaker(id, [this, shared](std::optional<platform::SocketError> error) {
                // `done` runs after a failure as well and carries no result; the caller learns of
                // the failure only through the network error report.
                post([this, shared, failed = error.has_value()] {
                    if (failed)
                        fail(*shared);
                    else
                        (*shared)();
                });
            });
        },
        *shared);
}

namespace {

// The shared answer of both joins.
platform::RealtimeSocket::MatchDone joinAnswer(std::function<void(SocketWrapper::Action)> post,
                                               SocketWrapper::Action fail,
                                               std::shared_ptr<SocketWrapper::MatchDone> done) {
    // Wrapper functions are passed in because this is a free function. The failure report and the
    // empty answer share one posted action, so the report is started before the caller hears of
    // the failed join.
    return [post, fail, done](std::optional<platform::Match> match,
                              std::optional<platform::SocketError> error) {
        if (error || !match) {
            if (error) eng::Log::info("[SocketWrapper] Join failed: " + error->message);
            post([fail, done] {
                fail();
                (*done)(std::nullopt);
            });
            return;
        }
        post([done, match] { (*done)(match); });
    };
}

}  // namespace

void SocketWrapper::JoinMatchAsync(const platform::MatchmakerMatched* matched, MatchDone done) {
    if (!matched) {
        done(std::nullopt);
        return;
    }
    auto shared = std::make_shared<MatchDone>(std::move(done));
    // The matched data is copied, as connecting may outlast the object the caller's pointer refers
    // to.
    withSocket(
        [this, matched = *matched, shared](platform::RealtimeSocket& socket) {
            auto answer =
                joinAnswer([this](Action a) { post(std::move(a)); }, [this] { fail({}); }, shared);
            // A token takes precedence; the match id is used only when the token is empty.
            if (!matched.token.empty())
                socket.joinMatchByToken(matched.token, std::move(answer));
            else
                socket.joinMatch(matched.matchId, std::move(answer));
        },
        [shared] { (*shared)(std::nullopt); });
}

void SocketWrapper::JoinMatchAsync(const std::string& matchId, MatchDone done) {
    // An empty id is answered with no match at once, with neither a connection nor a network
    // error.
    if (matchId.empty()) {
        done(std::nullopt);
        return;
    }
    auto shared = std::make_shared<MatchDone>(std::move(done));
    withSocket(
        [this, matchId, shared](platform::RealtimeSocket& socket) {
            socket.joinMatch(matchId, joinAnswer([this](Action a) { post(std::move(a)); },
                                                 [this] { fail({}); }, shared));
        },
        [shared] { (*shared)(std::nullopt); });
}

void SocketWrapper::LeaveMatchAsync(const std::optional<platform::Match>& match, Done done) {
    if (!match) {
        if (done) done();
        return;
    }
    // An empty callback is replaced by one that does nothing, because calling an empty
    // std::function throws.
    auto shared = std::make_shared<Done>(done ? std::move(done) : Done([] {}));
    // Leaving also goes through ConnectAsync, so it opens a connection first when no socket is
    // held.
    withSocket(
        [this, id = match->matchId, shared](platform::RealtimeSocket& socket) {
            socket.leaveMatch(id, [this, shared](std::optional<platform::SocketError> error) {
                post([this, shared, failed = error.has_value()] {
                    if (failed)
                        fail(*shared);
                    else
                        (*shared)();
                });
            });
        },
        *shared);
}

void SocketWrapper::SendMatchStateAsync(const std::string& matchId, std::int64_t opCode,
                                        const std::string& state, Done done) {
    if (matchId.empty()) {
        if (done) done();
        return;
    }
    auto shared = std::make_shared<Done>(done ? std::move(done) : Done([] {}));
    withSocket(
        [this, matchId, opCode, state, shared](platform::RealtimeSocket& socket) {
            socket.sendMatchState(
                matchId, opCode, state,
                [this, shared, opCode](std::optional<platform::SocketError> error) {
                    // The op code is captured just for this log line. A failed send is not
                    // repeated: it is reported, and `done` still runs.
                    if (error)
                        eng::Log::info("[SocketWrapper] Send of op code " + std::to_string(opCode) +
                                       " failed: " + error->message);
                    post([this, shared, failed = error.has_value()] {
                        if (failed)
                            fail(*shared);
                        else
                            (*shared)();
                    });
                });
        },
        *shared);
}

void SocketWrapper::DisconnectAsync(Done done) {
    SocketPtr socket;
    std::shared_ptr<Link> link;
    {
        std::lock_guard lock(mutex_);
        // Taking both out under the lock makes later calls see no socket. It also makes the
        // closing socket's own disconnect fail the link comparison in onDisconnected, so the event
        // below is raised once.
        socket = std::move(socket_);
        link = std::move(link_);
    }
    if (!socket) {
        if (done) done();
        return;
    }
    // Raised before the close is answered and with the lock released, so a handler may call back
    // into the wrapper.
    OnDisconnect.raise();
    // The socket stays alive until it has answered the close.
    socket->close(true, [this, socket, link, done = std::move(done)](
                            std::optional<platform::SocketError> error) mutable {
        // After a failed close nothing more from this socket counts. After a good one the link
        // stays attached, so its disconnect still reaches the analytics.
        if (error && link) link->attached = false;
        // The posted action takes over the callback's reference, so the socket is not released
        // inside its own close callback when post queues.
        post([keep = std::move(socket), done = std::move(done)] {
            if (done) done();
        });
    });
}

// The events belong to the class, not to one wrapper, so handlers would otherwise carry over from
// one test to the next.
void SocketWrapper::resetEventsForTests() {
    OnMatchmakerMatched.clear();
    OnMatchState.clear();
    OnMatchPresence.clear();
    OnDisconnect.clear();
}

}  // namespace app
