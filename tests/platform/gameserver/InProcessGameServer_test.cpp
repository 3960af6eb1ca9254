/*
 * Checks the in-process game server: log-ins, accounts, sessions, remote calls, identity links and
 * its socket. The server is given a world and sends its answers when that world steps, so the
 * tests make a call, step some frames and then look at what the callback stored. A server without
 * a world answers a log-in inside the call. Accounts and the record of calls live in the server,
 * and each test starts with a new one.
 */
#include "platform/gameserver/InProcessGameServer.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/world.h"
#include "platform/gameserver/RealtimeSocket.h"

namespace {

using platform::AuthMethod;
using platform::AuthRequest;
using platform::AuthResult;
using platform::InProcessGameServer;

// With `create` false the log-in may only find an existing account; an unknown credential is then
// refused.
AuthRequest request(AuthMethod method, std::string credential, bool create = true) {
    AuthRequest r;
    r.method = method;
    r.credential = std::move(credential);
    r.create = create;
    return r;
}

class InProcessGameServerTest : public ::testing::Test {
protected:
    InProcessGameServerTest() { server.setWorld(&world); }
    void frame() { world.step(1.0 / 60); }

    // Makes the call and steps `frames` frames; one is enough at the default latency. Empty means
    // no answer came in that time. The callback writes to a local, so the answer has to come
    // before this returns.
    std::optional<AuthResult> logIn(const AuthRequest& r, int frames = 1) {
        std::optional<AuthResult> answer;
        server.authenticate(r, [&](AuthResult result) { answer = std::move(result); });
        for (int i = 0; i < frames; ++i)
            frame();
        return answer;
    }

    // Declared before the server that is given its address, so it is destroyed after it.
    eng::World world;
    InProcessGameServer server;
};

TEST_F(InProcessGameServerTest, MakesTheAccountOnceAndHandsOutAFreshSessionEachTime) {
    auto first = logIn(request(AuthMethod::Google, "id-token"));
    auto second = logIn(request(AuthMethod::Google, "id-token"));
    auto other = logIn(request(AuthMethod::Facebook, "id-token"));
    ASSERT_TRUE(first && second && other);
    ASSERT_TRUE(first->ok && second->ok && other->ok);
    EXPECT_EQ(first->session.userId, second->session.userId);
    EXPECT_NE(first->session.token, second->session.token);
    EXPECT_NE(first->session.userId, other->session.userId);  // the method is part of the account
    // Three log-ins, two accounts: Google and Facebook with the same credential count apart, and
    // the repeat finds the first.
    EXPECT_EQ(server.accountCount(), 2u);
}

TEST_F(InProcessGameServerTest, AnswersInALaterFrameNeverInsideTheCall) {
    // A latency of 2 leaves the first two frames empty and answers in the third.
    server.setLatencyFrames(2);
    std::optional<AuthResult> answer;
    server.authenticate(request(AuthMethod::Device, "device"), [&](AuthResult r) { answer = r; });
    EXPECT_FALSE(answer);
    frame();
    frame();
    EXPECT_FALSE(answer);
    frame();
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->ok);
}

TEST_F(InProcessGameServerTest, WithoutAWorldAnswersAtOnce) {
    // The fixture's server has a world, so this needs one of its own that was never given any.
    InProcessGameServer direct;
    std::optional<AuthResult> answer;
    direct.authenticate(request(AuthMethod::Device, "device"), [&](AuthResult r) { answer = r; });
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->ok);
}

TEST_F(InProcessGameServerTest, RefusalsCarryTheirReason) {
    struct Case {
        const char* name;
        AuthRequest request;
        const char* failure;  // told to fail with this, or null
        const char* error;
    };
    const Case cases[] = {
        {"refused", request(AuthMethod::Google, "t"), "server says no",
         "gameServer.authenticate: server says no"},
        {"no credential", request(AuthMethod::Google, ""), nullptr, "invalid credential"},
        {"unknown account", request(AuthMethod::Facebook, "new", false), nullptr,
         "account not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the failure the row before may have set, so each row is refused for its own
        // reason.
        server.clearFailures();
        if (c.failure) server.failCalls("authenticate", c.failure);
        auto answer = logIn(c.request);
        ASSERT_TRUE(answer);
        EXPECT_FALSE(answer->ok);
        EXPECT_EQ(answer->error, c.error);
    }
    EXPECT_EQ(server.accountCount(), 0u);
}

TEST_F(InProcessGameServerTest, AnUnreachableServerTimesOutAfterTheRequestTimeOut) {
    server.setUnreachable(true);
    std::optional<AuthResult> answer;
    server.authenticate(request(AuthMethod::Device, "d"), [&](AuthResult r) { answer = r; });
    for (int i = 0; i < 170; ++i)  // 2.83 s
        frame();
    EXPECT_FALSE(answer);
    // 182 frames in all are 3.03 s, so the time-out must fall between 2.83 s and there.
    for (int i = 0; i < 12; ++i)
        frame();
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->ok);
    EXPECT_EQ(answer->error, InProcessGameServer::kTimedOut);
}

TEST_F(InProcessGameServerTest, SessionsRestoreFromTheirTokenUntilTheyExpire) {
    auto answer = logIn(request(AuthMethod::Device, "d"));
    ASSERT_TRUE(answer && answer->ok);
    auto restored = server.restoreSession(answer->session.token);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->userId, answer->session.userId);
    EXPECT_FALSE(server.restoreSession("made-up"));
    server.expireSessions();
    EXPECT_FALSE(server.restoreSession(answer->session.token));
}

TEST_F(InProcessGameServerTest, TellsTheListenerOfEverySessionAndKeepsCredentialsOutOfTheRecord) {
    std::vector<std::string> users;
    server.setSessionListener([&](const platform::GameSession& s) { users.push_back(s.userId); });
    logIn(request(AuthMethod::Google, "secret-token"));
    // From here the log-in fails: the call is still recorded, but the listener hears of no
    // session. Hence one user and two calls below.
    server.failCalls("authenticate");
    logIn(request(AuthMethod::Google, "secret-token"));
    ASSERT_EQ(users.size(), 1u);
    ASSERT_EQ(server.count("authenticate"), 2);
    for (const auto& call : server.calls())
        for (const auto& [key, value] : call.params)
            EXPECT_EQ(value.find("secret"), std::string::npos) << key;
    EXPECT_EQ(server.last("authenticate")->param("method"), "google");
}

TEST_F(InProcessGameServerTest, RemoteCallsAnswerTheirRepliesOrRefuse) {
    auto session = logIn(request(AuthMethod::Device, "device-1"))->session;
    server.setRpcReply("fetch_messages", R"([{"id":"1"}])");
    struct Case {
        std::string id;
        platform::GameSession session;
        bool ok;
        std::string answer;  // payload or error
    };
    const std::vector<Case> cases = {
        {"ping_server", session, true, R"({"alive":true})"},
        {"fetch_messages", session, true, R"([{"id":"1"}])"},
        {"no_such_call", session, false, "function not found"},
        {"ping_server", platform::GameSession{"stale", "u", "n", 0}, false, "invalid session"},
    };
    // Each call must stay unanswered until the frame steps, refusals included: an unknown function
    // and a stale session come back no sooner than a reply.
    for (const auto& c : cases) {
        std::optional<platform::RpcResult> answer;
        server.rpc(c.session, c.id, "", [&](platform::RpcResult r) { answer = r; });
        EXPECT_FALSE(answer.has_value()) << c.id << ": answered inside the call";
        frame();
        ASSERT_TRUE(answer.has_value()) << c.id;
        EXPECT_EQ(answer->ok, c.ok) << c.id;
        // Which field holds the answer depends on the outcome: payload on success, error on
        // refusal.
        EXPECT_EQ(c.ok ? answer->payload : answer->error, c.answer) << c.id;
    }
}

TEST_F(InProcessGameServerTest, AnIdentityLinksToOneAccountOnly) {
    auto ann = logIn(request(AuthMethod::Device, "device-ann"))->session;
    auto bob = logIn(request(AuthMethod::Device, "device-bob"))->session;
    std::optional<platform::CallResult> first, second;
    server.link(ann, request(AuthMethod::Facebook, "fb-ann"), [&](auto r) { first = r; });
    // The same identity for a second account: the first link keeps it and this one is refused.
    server.link(bob, request(AuthMethod::Facebook, "fb-ann"), [&](auto r) { second = r; });
    frame();
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->ok);
    EXPECT_EQ(second->error, "identity in use by another account");
    // With `create` false this can only succeed through the link, and it must lead to ann's
    // account.
    EXPECT_EQ(logIn(request(AuthMethod::Facebook, "fb-ann", false))->session.userId, ann.userId);
}

TEST_F(InProcessGameServerTest, ItsSocketHasNoServerAndSaysSoInALaterFrame) {
    auto socket = server.createSocket(3);
    // The outer optional says whether the callback ran, the inner one whether it brought an error;
    // a single one could not tell "no answer yet" from "connected".
    std::optional<std::optional<platform::SocketError>> connected;
    socket->connect({}, false, 5000, [&](auto e) { connected = e; });
    EXPECT_FALSE(connected.has_value());
    frame();
    ASSERT_TRUE(connected.has_value() && connected->has_value());
    EXPECT_EQ((*connected)->message, "no realtime server");
    EXPECT_FALSE(socket->isConnected());
}

}  // namespace
