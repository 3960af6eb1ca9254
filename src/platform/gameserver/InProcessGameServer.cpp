/*
 * Plays the game server from tables in state_: accounts by "method:credential", sessions by token
 * and procedure replies by id. A player has one account entry for each linked identity, all with
 * the same userId. authenticate opens a session, and the calls made with a session first go
 * through check, which records them and may refuse. Changes to the tables happen during the call;
 * only the answer waits, for latencyFrames_.
 */
#include "platform/gameserver/InProcessGameServer.h"

#include <utility>

#include "platform/LaterAnswer.h"
#include "platform/gameserver/InProcessSocket.h"

namespace platform {

// The names also form the account keys, so two methods must not share one.
const char* authMethodName(AuthMethod method) {
    switch (method) {
        case AuthMethod::Device:
            return "device";
        case AuthMethod::Facebook:
            return "facebook";
        case AuthMethod::Google:
            return "google";
    }
    return "unknown";
}

// The accounts stay: old tokens are refused as "invalid session", and a new log-in with the same
// credential reaches the same userId.
void InProcessGameServer::expireSessions() {
    state_->sessions.clear();
}

void InProcessGameServer::authenticate(const AuthRequest& request, AuthDone done) {
    // The credential is a secret: only its method goes into the record.
    std::optional<std::string> refusal;
    // A refusal is only kept here, because an unreachable server must time out even when the
    // recorder refuses the call.
    try {
        record("authenticate", {{"method", authMethodName(request.method)},
                                {"create", request.create ? "true" : "false"},
                                {"importFriends", request.importFriends ? "true" : "false"}});
    } catch (const ServiceError& e) {
        refusal = e.what();
    }
    // Nothing is logged in on this path: no account or session is made, and the listener hears
    // nothing.
    if (unreachable_) {
        answerAfter(world_, kRequestTimeout, [done = std::move(done)] {
            if (done) done(AuthResult{false, kTimedOut, {}});
        });
        return;
    }
    // A refused call never reaches logIn, so it leaves no account behind. Otherwise the session
    // exists from here on, before the answer is delivered.
    AuthResult result = refusal ? AuthResult{false, *refusal, {}} : logIn(request);
    // Copied, so the listener told is the one set at the time of the call. It hears of the session
    // before the caller does.
    auto listener = listener_;
    answerLater(world_, latencyFrames_,
                [result = std::move(result), listener, done = std::move(done)] {
                    if (result.ok && listener) listener(result.session);
                    if (done) done(result);
                });
}

// Finds or makes the account for the credential and opens a new session on it. Refusals return
// before anything is stored.
AuthResult InProcessGameServer::logIn(const AuthRequest& request) {
    if (request.credential.empty()) return {false, "invalid credential", {}};
    // The method is part of the key, so the same text as a device id and as a Facebook token means
    // two identities: "device:abc" and "facebook:abc".
    const std::string key = std::string(authMethodName(request.method)) + ":" + request.credential;
    auto it = state_->accounts.find(key);
    if (it == state_->accounts.end()) {
        if (!request.create) return {false, "account not found", {}};
        // As the real server: a wished-for name another account holds is refused.
        for (const auto& [other, held] : state_->accounts)
            if (!request.username.empty() && held.username == request.username)
                return {false, "Username is already in use.", {}};
        Account account;
        account.userId = "user-" + std::to_string(state_->nextUser++);
        // Without a wished-for name the user id serves as the username, such as "user-7".
        account.username = request.username.empty() ? account.userId : request.username;
        it = state_->accounts.emplace(key, std::move(account)).first;
    }
    GameSession session;
    session.userId = it->second.userId;
    session.username = it->second.username;
    // Each log-in gets its own token, and the player's earlier sessions stay valid beside it.
    session.token = "token-" + std::to_string(state_->nextToken++);
    state_->sessions[session.token] = session;
    return {true, {}, session};
}

// Sessions from logIn keep expiresAt at 0, which means no known expiry. A token is no longer found
// once expireSessions or deleteAccount has removed it.
std::optional<GameSession> InProcessGameServer::restoreSession(const std::string& token) const {
    auto it = state_->sessions.find(token);
    if (it == state_->sessions.end()) return std::nullopt;
    return it->second;
}

// The common gate of the session calls: returns the reason for refusal, or nothing when the call
// may go on. The call is recorded before the session is tested, so refused calls show in the
// record too; of an identity only the method is noted, not the credential.
std::optional<std::string> InProcessGameServer::check(const std::string& call,
                                                      const GameSession& session,
                                                      const AuthRequest* identity) {
    try {
        Params params;
        if (identity) params.push_back({"method", authMethodName(identity->method)});
        record(call, std::move(params));
    } catch (const ServiceError& e) {
        return std::string(e.what());
    }
    if (!state_->sessions.count(session.token)) return std::string("invalid session");
    if (identity && identity->credential.empty()) return std::string("invalid credential");
    return std::nullopt;
}

namespace {

// Turns a refusal into the answer: none gives ok with an empty error.
void answerCall(eng::World* world, int frames, std::optional<std::string> refusal,
                GameServerClient::Done done) {
    CallResult result{!refusal, refusal.value_or("")};
    answerLater(world, frames, [result, done = std::move(done)] {
        if (done) done(result);
    });
}

}  // namespace

// Adds a second key to the player's account: after user-1 links Facebook token t, "facebook:t"
// holds user-1 as well, and logging in either way reaches the same user.
void InProcessGameServer::link(const GameSession& session, const AuthRequest& identity, Done done) {
    auto refusal = check("link", session, &identity);
    if (!refusal) {
        const std::string key =
            std::string(authMethodName(identity.method)) + ":" + identity.credential;
        // Three cases: held by another user, refused; unknown, added with a copy of the player's
        // names; already the player's own, left as it is and answered ok.
        auto it = state_->accounts.find(key);
        if (it != state_->accounts.end() && it->second.userId != session.userId)
            refusal = "identity in use by another account";
        else if (it == state_->accounts.end())  // linked again: the account keeps its name
            state_->accounts[key] = {session.userId, session.username, displayName(session.userId)};
    }
    answerCall(world_, latencyFrames_, refusal, std::move(done));
}

void InProcessGameServer::unlink(const GameSession& session, const AuthRequest& identity,
                                 Done done) {
    auto refusal = check("unlink", session, &identity);
    if (!refusal) {
        const std::string key =
            std::string(authMethodName(identity.method)) + ":" + identity.credential;
        // An identity that is unknown or belongs to another user stays untouched, and the answer
        // is still ok. Open sessions remain valid even when the last identity goes.
        auto it = state_->accounts.find(key);
        if (it != state_->accounts.end() && it->second.userId == session.userId)
            state_->accounts.erase(it);
    }
    answerCall(world_, latencyFrames_, refusal, std::move(done));
}

void InProcessGameServer::deleteAccount(const GameSession& session, Done done) {
    auto refusal = check("deleteAccount", session, nullptr);
    if (!refusal) {
        // Copied before the erasing, so the comparison does not depend on where the caller's
        // session is stored.
        const std::string user = session.userId;
        // Removes the entries of all linked identities, then all the player's sessions, including
        // the one used for this call; a second deletion with it answers "invalid session".
        std::erase_if(state_->accounts, [&user](const auto& a) { return a.second.userId == user; });
        std::erase_if(state_->sessions, [&user](const auto& s) { return s.second.userId == user; });
    }
    answerCall(world_, latencyFrames_, refusal, std::move(done));
}

void InProcessGameServer::updateDisplayName(const GameSession& session,
                                            const std::string& displayName, Done done) {
    auto refusal = check("updateDisplayName", session, nullptr);
    // Each linked identity carries its own copy of the name, so all of them are changed; getUsers
    // reads just the first it meets.
    if (!refusal)
        for (auto& [key, account] : state_->accounts)
            if (account.userId == session.userId) account.displayName = displayName;
    answerCall(world_, latencyFrames_, refusal, std::move(done));
}

// Takes the first non-empty name among the player's entries, or an empty text when there is none.
// link uses it to give a new entry the current name.
std::string InProcessGameServer::displayName(const std::string& userId) const {
    for (const auto& [key, account] : state_->accounts)
        if (account.userId == userId && !account.displayName.empty()) return account.displayName;
    return {};
}

// Recorded under "rpc:" and the id. The reply depends on the id alone; the payload is neither used
// nor recorded.
void InProcessGameServer::rpc(const GameSession& session, const std::string& id,
                              const std::string& /*payload*/, RpcDone done) {
    RpcResult result;
    if (auto refusal = check("rpc:" + id, session, nullptr)) {
        result.error = *refusal;
    } else if (auto it = state_->rpcReplies.find(id); it != state_->rpcReplies.end()) {
        result.ok = true;
        result.payload = it->second;
    } else {
        result.error = "function not found";
    }
    answerLater(world_, latencyFrames_, [result, done = std::move(done)] {
        if (done) done(result);
    });
}

// A valid session gets ok with an empty list.
void InProcessGameServer::listFriends(const GameSession& session, UsersDone done) {
    UsersResult result;
    auto refusal = check("listFriends", session, nullptr);
    result.ok = !refusal;
    result.error = refusal.value_or("");
    answerLater(world_, latencyFrames_, [result, done = std::move(done)] {
        if (done) done(result);
    });
}

void InProcessGameServer::getUsers(const GameSession& session, const std::vector<std::string>& ids,
                                   UsersDone done) {
    UsersResult result;
    auto refusal = check("getUsers", session, nullptr);
    result.ok = !refusal;
    result.error = refusal.value_or("");
    if (!refusal) {
        // The result follows the order of ids: an unknown id is left out, and a repeated one
        // appears again.
        for (const std::string& id : ids) {
            for (const auto& [key, account] : state_->accounts) {
                if (account.userId != id) continue;
                result.users.push_back({account.userId, account.username, account.displayName, {}});
                // A player with several linked identities has several entries; stopping at the
                // first gives one result for each id asked.
                break;
            }
        }
    }
    answerLater(world_, latencyFrames_, [result, done = std::move(done)] {
        if (done) done(result);
    });
}

// The reconnect count has no effect here; the socket gets the world set at this moment.
std::unique_ptr<RealtimeSocket> InProcessGameServer::createSocket(int /*reconnectCount*/) {
    return std::make_unique<InProcessSocket>(world_);
}

}  // namespace platform
