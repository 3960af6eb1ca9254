// A socket and a client for the socket wrapper and matchmaker tests: the
// socket records each operation and answers when told (or at once in its
// automatic mode); the post queue stands for the main thread.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gameserver/GameServerClient.h"
#include "platform/gameserver/RealtimeSocket.h"

namespace test {

// Shared by the client and all its sockets, so the order of calls can still be read after a socket
// is gone.
struct FakeSocketLog {
    std::vector<std::string> calls;  // "connect", "addMatchmaker <query>", ...
    int made = 0;
    // Matches the start of an entry only: "connect" counts "connect u1 online=0 ...". A short
    // prefix takes in longer names too, so "joinMatch" would also count "joinMatchByToken ...".
    int count(const std::string& prefix) const {
        int n = 0;
        for (const auto& c : calls)
            if (c.rfind(prefix, 0) == 0) ++n;
        return n;
    }
};

// Each operation is logged when it is called, and its result goes through answer(), which either
// runs it at once or holds it for answerAll(). The callbacks therefore run on the caller's stack
// in automatic mode.
class FakeSocket : public platform::RealtimeSocket {
public:
    FakeSocket(FakeSocketLog& log, bool autoAnswer, bool connectFails, FakeSocket** newest)
        : log_(log), newest_(newest), auto_(autoAnswer), connectFails_(connectFails) {}
    // Clears the client's pointer only if it still names this socket; a newer one may have taken
    // its place before this one is destroyed.
    ~FakeSocket() override {
        if (newest_ && *newest_ == this) *newest_ = nullptr;
    }

    platform::SocketListener listener;
    // Held answers go with the socket: those not given before its end are never run.
    std::vector<std::function<void()>> held;  // answers not given yet
    platform::MatchmakerRequest lastRequest;

    void setListener(platform::SocketListener l) override { listener = std::move(l); }
    void connect(const platform::GameSession& session, bool appearOnline, int timeoutMs,
                 Done done) override {
        log_.calls.push_back("connect " + session.userId + " online=" + (appearOnline ? "1" : "0") +
                             " timeout=" + std::to_string(timeoutMs));
        const bool fails = connectFails_;
        // The socket counts as connected only once this answer is given, so in held mode an
        // operation called earlier is answered with "not connected".
        answer([this, done, fails] {
            if (fails) return done(platform::SocketError{-1, "timed out"});
            connected_ = true;
            done(std::nullopt);
        });
    }
    void close(bool notify, Done done) override {
        log_.calls.push_back("close");
        // The connection is down at once, while the callback and the optional disconnected
        // notification wait for the answer.
        connected_ = false;
        answer([this, done, notify] {
            done(std::nullopt);
            if (notify && listener.disconnected) listener.disconnected();
        });
    }
    bool isConnected() const override { return connected_; }
    void addMatchmaker(const platform::MatchmakerRequest& request, TicketDone done) override {
        log_.calls.push_back("addMatchmaker " + request.query);
        lastRequest = request;
        // Success is settled at the call, not when the answer is given; connecting or changing
        // failOps afterwards does not alter a held answer.
        const bool ok = connected_ && !failOps;
        answer([done, ok] {
            if (ok)
                done(std::string("ticket-1"), std::nullopt);
            else
                done(std::nullopt, platform::SocketError{-1, "not connected"});
        });
    }
    // Succeeds whatever the connection state or failOps, as do leaveMatch and joinMatchByToken.
    void removeMatchmaker(const std::string& ticket, Done done) override {
        log_.calls.push_back("removeMatchmaker " + ticket);
        answer([done] { done(std::nullopt); });
    }
    void joinMatchByToken(const std::string& token, MatchDone done) override {
        log_.calls.push_back("joinMatchByToken " + token);
        answer([done] {
            platform::Match m;
            m.matchId = "match-1";
            done(m, std::nullopt);
        });
    }
    void joinMatch(const std::string& matchId, MatchDone done) override {
        log_.calls.push_back("joinMatch " + matchId);
        // The only known match is the one joinMatchByToken hands out; any other id is answered
        // with error 4.
        const bool known = matchId == "match-1";
        answer([done, known, matchId] {
            if (!known) return done(std::nullopt, platform::SocketError{4, "match not found"});
            platform::Match m;
            m.matchId = matchId;
            done(m, std::nullopt);
        });
    }
    void leaveMatch(const std::string& matchId, Done done) override {
        log_.calls.push_back("leaveMatch " + matchId);
        answer([done] { done(std::nullopt); });
    }
    void sendMatchState(const std::string& matchId, std::int64_t opCode, const std::string& data,
                        Done done) override {
        // Logged before success is decided, so counting "send" entries counts attempts, including
        // failed ones.
        log_.calls.push_back("send " + matchId + " " + std::to_string(opCode) + " " + data);
        const bool ok = connected_ && !failOps;
        answer([done, ok] {
            if (ok)
                done(std::nullopt);
            else
                done(platform::SocketError{-1, "not connected"});
        });
    }

    // Gives the held answers, oldest first, until none is left.
    void answerAll() {
        while (!held.empty()) {
            // Taken out before it runs, because an answer may start another operation that adds to
            // the list; that one is then answered in the same loop.
            auto next = std::move(held.front());
            held.erase(held.begin());
            next();
        }
    }
    // Makes addMatchmaker and sendMatchState fail on a socket that is still connected; the other
    // operations ignore it.
    bool failOps = false;

private:
    void answer(std::function<void()> fn) {
        if (auto_)
            fn();
        else
            held.push_back(std::move(fn));
    }
    // Held by reference, so the client that owns the log must outlive its sockets.
    FakeSocketLog& log_;
    FakeSocket** newest_;
    bool auto_;
    bool connectFails_;
    bool connected_ = false;
};

// Only logging in and making sockets do real work here. The account, RPC and friend calls refuse
// at once, since the socket code under test has no need of them.
class FakeClient : public platform::GameServerClient {
public:
    FakeSocketLog log;
    // This and connectFails are copied into a socket when it is made, so set them before the first
    // operation; later changes reach only the next socket.
    bool autoAnswer = true;
    bool connectFails = false;
    FakeSocket* last = nullptr;  // the newest socket made while it lives (owned by the wrapper)

    // Succeeds for every credential and answers within the call; "abc" gives the user id
    // "user-abc".
    void authenticate(const platform::AuthRequest& request, AuthDone done) override {
        platform::AuthResult result;
        result.ok = true;
        result.session.userId = "user-" + request.credential;
        result.session.token = "token";
        done(result);
    }
    std::optional<platform::GameSession> restoreSession(const std::string&) const override {
        return std::nullopt;
    }
    void link(const platform::GameSession&, const platform::AuthRequest&, Done done) override {
        done({false, "no"});
    }
    void unlink(const platform::GameSession&, const platform::AuthRequest&, Done done) override {
        done({false, "no"});
    }
    void deleteAccount(const platform::GameSession&, Done done) override { done({false, "no"}); }
    void updateDisplayName(const platform::GameSession&, const std::string&, Done done) override {
        done({false, "no"});
    }
    void rpc(const platform::GameSession&, const std::string&, const std::string&,
             RpcDone done) override {
        done({false, "no", {}});
    }
    void listFriends(const platform::GameSession&, UsersDone done) override {
        done({false, "no", {}});
    }
    void getUsers(const platform::GameSession&, const std::vector<std::string>&,
                  UsersDone done) override {
        done({false, "no", {}});
    }
    std::unique_ptr<platform::RealtimeSocket> createSocket(int reconnectCount) override {
        ++log.made;
        log.calls.push_back("create " + std::to_string(reconnectCount));
        auto socket = std::make_unique<FakeSocket>(log, autoAnswer, connectFails, &last);
        // Kept as a plain pointer because the caller takes ownership; the socket's destructor sets
        // it back to null.
        last = socket.get();
        return socket;
    }
};

// The main thread's queue.
struct PostQueue {
    std::deque<std::function<void()>> actions;
    // The returned function points at this queue, so the queue must outlive whatever holds the
    // function.
    std::function<void(std::function<void()>)> poster() {
        return [this](std::function<void()> a) { actions.push_back(std::move(a)); };
    }
    // Runs everything posted, also what the actions post.
    int drain() {
        int ran = 0;
        // The limit of 1000 ends the loop even if an action keeps posting itself; the rest then
        // stays queued.
        for (int guard = 0; !actions.empty() && guard < 1000; ++guard) {
            auto next = std::move(actions.front());
            // Removed before it runs, since an action may post more while it is running.
            actions.pop_front();
            next();
            ++ran;
        }
        return ran;
    }
};

}  // namespace test
