#include "platform/gameserver/InProcessGameServer.h"

#include <utility>

#include "platform/LaterAnswer.h"

namespace platform {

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

void InProcessGameServer::expireSessions() {
    state_->sessions.clear();
}

void InProcessGameServer::authenticate(const AuthRequest& request, AuthDone done) {
    // The credential is a secret: only its method goes into the record.
    std::optional<std::string> refusal;
    try {
        record("authenticate", {{"method", authMethodName(request.method)},
                                {"create", request.create ? "true" : "false"}});
    } catch (const ServiceError& e) {
        refusal = e.what();
    }
    if (unreachable_) {
        answerAfter(world_, kRequestTimeout, [done = std::move(done)] {
            if (done) done(AuthResult{false, kTimedOut, {}});
        });
        return;
    }
    AuthResult result = refusal ? AuthResult{false, *refusal, {}} : logIn(request);
    auto listener = listener_;
    answerLater(world_, latencyFrames_,
                [result = std::move(result), listener, done = std::move(done)] {
                    if (result.ok && listener) listener(result.session);
                    if (done) done(result);
                });
}

AuthResult InProcessGameServer::logIn(const AuthRequest& request) {
    if (request.credential.empty()) return {false, "invalid credential", {}};
    const std::string key = std::string(authMethodName(request.method)) + ":" + request.credential;
    auto it = state_->accounts.find(key);
    if (it == state_->accounts.end()) {
        if (!request.create) return {false, "account not found", {}};
        Account account;
        account.userId = "user-" + std::to_string(state_->nextUser++);
        account.username = request.username.empty() ? account.userId : request.username;
        it = state_->accounts.emplace(key, std::move(account)).first;
    }
    GameSession session;
    session.userId = it->second.userId;
    session.username = it->second.username;
    session.token = "token-" + std::to_string(state_->nextToken++);
    state_->sessions[session.token] = session;
    return {true, {}, session};
}

std::optional<GameSession> InProcessGameServer::restoreSession(const std::string& token) const {
    auto it = state_->sessions.find(token);
    if (it == state_->sessions.end()) return std::nullopt;
    return it->second;
}

}  // namespace platform
