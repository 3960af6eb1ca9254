// The game's one realtime socket to the game server. The socket is made
// and connected on the first operation that needs it (reconnect count 3,
// the held session, appear-online off, 5000 ms to connect), its match
// notifications are passed on as the class-wide events below, and the six
// operations the game needs each connect first and turn any failure into a
// network error: the caller only ever sees a missing result.
//
// Threads: the events are raised on the socket's thread, not posted;
// subscribers post their work to the main thread themselves. Every
// operation starts on the main thread and its completion is posted back to
// it. DisconnectAsync may be called from any thread (the network error
// calls it on the socket's thread); the current socket is read and replaced
// under a lock, so an operation sees the old socket or the new one.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/network/SocketEvent.h"
#include "platform/gameserver/RealtimeSocket.h"

namespace app {

class SocketWrapper {
public:
    static constexpr int kReconnectCount = 3;
    static constexpr int kConnectTimeoutMs = 5000;
    static constexpr bool kAppearOnline = false;

    using Action = std::function<void()>;
    using SessionDone = std::function<void(std::optional<platform::GameSession>)>;

    // What the wrapper needs of the game, passed in by its owner.
    struct Services {
        std::function<platform::GameServerClient*()> client;
        // The held session while valid, else a fresh log-in; none on failure.
        std::function<void(SessionDone)> authenticate;
        // Runs an action on the main thread later (never inside the call).
        std::function<void(Action)> post;
        // The network error; callable from any thread.
        Action networkError;
        // Analytics event (category, name, parameters); main thread.
        std::function<void(const std::string&, const std::string&,
                           const std::map<std::string, std::string>&)>
            analytics;
    };

    // Raised on the socket's thread.
    static inline SocketEvent<const platform::MatchmakerMatched&> OnMatchmakerMatched;
    static inline SocketEvent<const platform::MatchState&> OnMatchState;
    static inline SocketEvent<const platform::MatchPresenceEvent&> OnMatchPresence;
    // Raised when the current socket goes: its disconnect notification or
    // DisconnectAsync (any thread).
    static inline SocketEvent<> OnDisconnect;

    using Done = std::function<void()>;
    using TicketDone = std::function<void(std::optional<std::string>)>;
    using MatchDone = std::function<void(std::optional<platform::Match>)>;

    explicit SocketWrapper(Services services);
    ~SocketWrapper();
    SocketWrapper(const SocketWrapper&) = delete;
    SocketWrapper& operator=(const SocketWrapper&) = delete;

    // Completes with whether the socket is connected (or was already made).
    void ConnectAsync(std::function<void(bool)> done);
    void AddMatchmakerAsync(const std::string& query, int minCount, int maxCount,
                            const std::map<std::string, std::string>& stringProperties,
                            const std::map<std::string, double>& numericProperties,
                            TicketDone done);
    // No ticket: completes at once.
    void RemoveMatchmakerAsync(const std::optional<std::string>& ticket, Done done);
    // No notification: none at once.
    void JoinMatchAsync(const platform::MatchmakerMatched* matched, MatchDone done);
    // Empty id: none at once.
    void JoinMatchAsync(const std::string& matchId, MatchDone done);
    // No match: completes at once.
    void LeaveMatchAsync(const std::optional<platform::Match>& match, Done done);
    // To every other player of the match; an empty id sends nothing.
    void SendMatchStateAsync(const std::string& matchId, std::int64_t opCode,
                             const std::string& state, Done done = {});
    // Any thread; never fails. No socket: completes at once.
    void DisconnectAsync(Done done = {});

    bool HasSocket() const;

    static void resetEventsForTests();

private:
    struct Link;
    using SocketPtr = std::shared_ptr<platform::RealtimeSocket>;

    SocketPtr current() const;
    void attach(const SocketPtr& socket, const std::shared_ptr<Link>& link);
    void onDisconnected(const std::shared_ptr<Link>& link);
    void finishConnect(bool ok);
    // Connects, then runs `call` with the socket; a failed connect posts
    // the network error and runs `failed`.
    void withSocket(std::function<void(platform::RealtimeSocket&)> call, Action failed);
    void fail(Action then);
    void post(Action action) const;

    Services services_;
    mutable std::mutex mutex_;  // guards socket_, link_ and links_
    SocketPtr socket_;
    std::shared_ptr<Link> link_;
    std::vector<std::weak_ptr<Link>> links_;
    // Main thread: a connect under way and who waits for it.
    bool connecting_ = false;
    bool connected_ = false;
    std::vector<std::function<void(bool)>> waiters_;
};

}  // namespace app
