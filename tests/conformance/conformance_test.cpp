// The conformance scenarios with the game's own network client, against the
// server that run_with_server.sh starts (QG_HOST, QG_PORT, QG_SERVER_KEY).
// Without that environment every case is skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <future>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/gameserver/NakamaClient.h"
#include "platform/gameserver/NakamaSocket.h"
#include "platform/gameserver/NakamaStorage.h"
#include "platform/gameserver/RealtimeSocket.h"
#include "platform/gameserver/TextMaps.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/http/FormEncoding.h"

namespace {

using namespace platform;
using nlohmann::json;
// Runs log-in, storage, leaderboard, remote calls, account linking, form posts and realtime
// matches against a live server. The client answers through callbacks; a test lets the callback
// fill a promise and blocks on its future through await(), which turns a missing answer into a
// failure instead of a hang. SetUp() logs in two new users, ann and bob, so a test can act as one
// and look from the other's side. For sockets, Player gathers what its listener receives on
// another thread, and completes() waits for a single operation.
constexpr auto kStep = std::chrono::seconds(5);
// Must agree with the stringProperties sent in the matchmaking test, or the two tickets would not
// find each other. The leading plus marks a term as required.
const char* kQuery = "+properties.kingdom:2 +properties.version-long:1.0.17-135";

std::optional<GameServerOptions> serverFromEnvironment() {
    const char* host = std::getenv("QG_HOST");
    const char* port = std::getenv("QG_PORT");
    const char* key = std::getenv("QG_SERVER_KEY");
    if (!host || !port || !key) return std::nullopt;
    GameServerOptions options;
    options.host = host;
    options.port = std::atoi(port);
    options.serverKey = key;
    return options;
}

// Waits at most kStep for the answer and returns it. On a timeout it records which step was silent
// and throws, because there is no T to return; the exception ends the test body, and GoogleTest
// reports it as a failure.
template <class T>
T await(std::future<T> future, const char* what) {
    if (future.wait_for(kStep) != std::future_status::ready) {
        ADD_FAILURE() << what << ": no answer in time";
        throw std::runtime_error(what);
    }
    return future.get();
}

// A value that arrives once from a socket's thread.
template <class T>
struct Arrival {
    std::promise<T> promise;
    std::once_flag once;
    void set(T value) {
        // A second set_value on a promise would throw, so call_once drops every value after the
        // first.
        std::call_once(once, [&] { promise.set_value(std::move(value)); });
    }
};

class ConformanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto options = serverFromEnvironment();
        // A skip in SetUp() also keeps the test body from running, so the bodies can use client,
        // ann and bob without checking for a server.
        if (!options) GTEST_SKIP() << "no server given (run through run_with_server.sh)";
        client = std::make_unique<NakamaClient>(*options);
        std::random_device random;
        // The random suffix gives each test its own devices, so accounts and links left on the
        // server by earlier runs don't interfere.
        run = std::to_string(random()) + std::to_string(random());
        ann = logIn("conformance-ann-" + run);
        bob = logIn("conformance-bob-" + run);
    }

    // With create false the request doesn't ask for a new account, so a success shows that the
    // device already had one. A refusal is recorded as a failure here, so this helper suits only
    // log-ins that should succeed.
    GameSession logIn(const std::string& device, bool create = true) {
        std::promise<AuthResult> answer;
        AuthRequest request;
        request.credential = device;
        request.create = create;
        client->authenticate(request, [&](AuthResult r) { answer.set_value(std::move(r)); });
        AuthResult result = await(answer.get_future(), "log-in");
        EXPECT_TRUE(result.ok) << result.error;
        return result.session;
    }

    std::unique_ptr<NakamaClient> client;
    std::string run;
    GameSession ann, bob;
};

TEST_F(ConformanceTest, AuthenticateByDevice) {
    EXPECT_FALSE(ann.userId.empty());
    EXPECT_NE(ann.userId, bob.userId);
    EXPECT_FALSE(ann.expiredAt(std::time(nullptr)));
    EXPECT_EQ(logIn("conformance-ann-" + run, false).userId, ann.userId);
    auto restored = client->restoreSession(ann.token);
    ASSERT_TRUE(restored.has_value());
    EXPECT_EQ(restored->userId, ann.userId);
    EXPECT_EQ(restored->username, ann.username);
}

TEST_F(ConformanceTest, StorageObjectIsTheOwnersAlone) {
    NakamaStorage annStorage(*client), bobStorage(*client);
    annStorage.signIn(ann);
    bobStorage.signIn(bob);
    const std::string value = R"({"coins":120,"level":7})";
    std::promise<StorageStatus> written;
    annStorage.write({{"saves", "PlayerData", value}},
                     [&](StorageStatus s) { written.set_value(s); });
    // The write is awaited before any read is sent, so an empty answer can't just mean that the
    // object wasn't there yet.
    auto status = await(written.get_future(), "write");
    ASSERT_TRUE(status.ok) << status.error;

    std::promise<StorageReadResult> mine, theirs;
    annStorage.read({{"saves", "PlayerData", ann.userId}},
                    [&](StorageReadResult r) { mine.set_value(r); });
    auto read = await(mine.get_future(), "read");
    ASSERT_TRUE(read.status.ok) << read.status.error;
    ASSERT_EQ(read.objects.size(), 1u);
    // Both sides are parsed, so spacing or key order changed on the way through the server doesn't
    // count as a difference.
    EXPECT_EQ(json::parse(read.objects[0].value), json::parse(value));

    bobStorage.read({{"saves", "PlayerData", ann.userId}},
                    [&](StorageReadResult r) { theirs.set_value(r); });
    auto other = await(theirs.get_future(), "read");
    EXPECT_TRUE(other.objects.empty()) << "another user reads the owner's object";
}

TEST_F(ConformanceTest, LeaderboardRecordIsWrittenAndListed) {
    std::promise<LeaderboardWriteResult> written;
    client->writeLeaderboardRecord(ann, "1p-followers", 4321, 5, std::nullopt,
                                   [&](LeaderboardWriteResult r) { written.set_value(r); });
    auto write = await(written.get_future(), "write");
    ASSERT_TRUE(write.ok) << write.error;
    EXPECT_EQ(write.record.score, 4321);
    EXPECT_EQ(write.record.ownerId, ann.userId);

    std::promise<LeaderboardListResult> listed;
    client->listLeaderboardRecords(ann, "1p-followers", {ann.userId}, 10,
                                   [&](LeaderboardListResult r) { listed.set_value(r); });
    auto list = await(listed.get_future(), "list");
    ASSERT_TRUE(list.ok) << list.error;
    auto mine = [&](const LeaderboardRecord& r) {
        return r.ownerId == ann.userId && r.score == 4321;
    };
    EXPECT_TRUE(std::any_of(list.records.begin(), list.records.end(), mine));
    EXPECT_TRUE(std::any_of(list.ownerRecords.begin(), list.ownerRecords.end(), mine));
}

TEST_F(ConformanceTest, PingServerAnswersAlive) {
    std::promise<RpcResult> answer;
    client->rpc(ann, "ping_server", "", [&](RpcResult r) { answer.set_value(r); });
    auto result = await(answer.get_future(), "rpc");
    ASSERT_TRUE(result.ok) << result.error;
    const json payload = json::parse(result.payload, nullptr, false);
    EXPECT_EQ(payload.value("alive", false), true) << result.payload;
}

TEST_F(ConformanceTest, FetchMessagesAnswersAnArrayOfMessages) {
    std::promise<RpcResult> answer;
    client->rpc(ann, "fetch_messages", "messages", [&](RpcResult r) { answer.set_value(r); });
    auto result = await(answer.get_future(), "rpc");
    ASSERT_TRUE(result.ok) << result.error;
    auto messages = readTextMaps(result.payload);
    ASSERT_TRUE(messages.has_value()) << result.payload;
    for (const auto& m : *messages)
        for (const char* key : {"id", "type", "text", "timestamp"})
            EXPECT_EQ(m.count(key), 1u) << key << " in " << result.payload;
}

// Links or unlinks one identity and waits for the outcome. The result is returned unjudged, since
// some callers expect a refusal; only a missing answer fails the test from in here.
CallResult linkCall(NakamaClient& client, bool link, const GameSession& session, AuthMethod method,
                    const std::string& credential) {
    std::promise<CallResult> answer;
    AuthRequest identity;
    identity.method = method;
    identity.credential = credential;
    auto done = [&](CallResult r) { answer.set_value(std::move(r)); };
    if (link)
        client.link(session, identity, done);
    else
        client.unlink(session, identity, done);
    return await(answer.get_future(), link ? "link" : "unlink");
}

TEST_F(ConformanceTest, ALinkedDeviceSignsInToTheSameAccountUntilUnlinked) {
    const std::string second = "conformance-ann-phone-" + run;
    ASSERT_TRUE(linkCall(*client, true, ann, AuthMethod::Device, second).ok);
    EXPECT_EQ(logIn(second, false).userId, ann.userId);
    EXPECT_FALSE(linkCall(*client, true, bob, AuthMethod::Device, second).ok)
        << "another account took a device that is linked already";
    // Unlinking the second device leaves ann with only the one she signed up with, which makes the
    // next unlink a request for her last identity.
    ASSERT_TRUE(linkCall(*client, false, ann, AuthMethod::Device, second).ok);
    EXPECT_FALSE(linkCall(*client, false, ann, AuthMethod::Device, "conformance-ann-" + run).ok)
        << "the last identity was unlinked";
    // The device is free again by now, so the refusal can't come from a link held by another
    // account; it has to come from the empty session.
    EXPECT_FALSE(linkCall(*client, true, GameSession{}, AuthMethod::Device, second).ok)
        << "a link without a session";
}

TEST_F(ConformanceTest, DisplayNameUpdateIsKept) {
    std::promise<CallResult> answer;
    client->updateDisplayName(ann, "Ana & Co", [&](CallResult r) { answer.set_value(r); });
    ASSERT_TRUE(await(answer.get_future(), "update").ok);
    std::promise<UsersResult> users;
    // Bob does the reading, so the name has to come from the server and not from anything held for
    // ann. The ampersand has to come back unchanged.
    client->getUsers(bob, {ann.userId}, [&](UsersResult r) { users.set_value(r); });
    auto found = await(users.get_future(), "users");
    ASSERT_EQ(found.users.size(), 1u);
    EXPECT_EQ(found.users[0].displayName, "Ana & Co");
}

// The score web service as the game posts to it: percent-encoded HTML forms.
TEST_F(ConformanceTest, VoteScoresArePostedAsFormsAndReadBack) {
    const char* web = std::getenv("QG_WEB_PORT");
    if (!web) GTEST_SKIP() << "no web port given";
    const std::string base = std::string("http://127.0.0.1:") + web;
    CurlHttpClient http;
    const auto post = [&](const char* path, const FormFields& fields) {
        return http.postForm(base + path, formBody(fields), 64, std::chrono::seconds(5));
    };
    // A random event id from 1 to 100. Ids can repeat between runs, so the test compares the score
    // before and after instead of expecting a fixed total.
    const std::string event = std::to_string(1 + std::random_device()() % 100);
    const std::string before = post("/zuzuDevavi/getScore", {{"teamid", event}}).body;
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(post("/zuzuDevavi/addScore", {{"team", "2"}, {"teamid", event}}).status, 200);
    HttpResponse after = post("/zuzuDevavi/getScore", {{"teamid", event}});
    ASSERT_TRUE(after.received) << after.error;
    EXPECT_EQ(after.status, 200);
    // The body holds two numbers separated by a semicolon: 5;7 becomes the pair (5, 7). The second
    // is team 2's, and must be two higher after the two posts.
    const auto split = [](const std::string& t) {
        const auto at = t.find(';');
        return std::make_pair(std::stoll(t.substr(0, at)), std::stoll(t.substr(at + 1)));
    };
    EXPECT_EQ(split(after.body).second, split(before).second + 2) << after.body;
    // Sent raw, the value would read as team=1 followed by team=2. Encoded, it arrives as the
    // single value 1&team=2, which is no team number and gets status 400.
    EXPECT_EQ(post("/zuzuDevavi/addScore", {{"team", "1&team=2"}, {"teamid", event}}).status, 400)
        << "an encoded field stays one field";
    EXPECT_EQ(post("/debug/error", {{"location", "start up"}}).status, 200);
}

// One player's socket with what the test waits for.
struct Player {
    std::unique_ptr<RealtimeSocket> socket;
    Arrival<MatchmakerMatched> matched;
    std::mutex mutex;
    std::vector<MatchState> data;
    std::condition_variable dataCame;
    Arrival<MatchPresenceEvent> leave;
    std::string leaverId;

    void listen() {
        SocketListener listener;
        // The callbacks capture this, so a Player has to stay in place for as long as its socket
        // can report events.
        listener.matchmakerMatched = [this](const MatchmakerMatched& m) { matched.set(m); };
        listener.matchState = [this](const MatchState& s) {
            std::lock_guard lock(mutex);
            data.push_back(s);
            dataCame.notify_all();
        };
        listener.matchPresence = [this](const MatchPresenceEvent& e) {
            std::lock_guard lock(mutex);
            for (const auto& p : e.leaves)
                if (p.userId == leaverId) leave.set(e);
        };
        socket->setListener(listener);
    }

    // Returns a message with the given code, whether it came before the call or comes within
    // kStep, and nullopt otherwise. Messages stay in data and the loop runs to the end, so with
    // several of the same code the latest one is returned.
    std::optional<MatchState> waitFor(std::int64_t opCode) {
        std::unique_lock lock(mutex);
        std::optional<MatchState> found;
        dataCame.wait_for(lock, kStep, [&] {
            for (const auto& s : data)
                if (s.opCode == opCode) found = s;
            return found.has_value();
        });
        return found;
    }
};

// Runs one socket operation to its end. The optional holds an error, so an empty result means
// success and ASSERT_FALSE(completes(...)) asserts that the operation worked.
std::optional<SocketError> completes(std::function<void(RealtimeSocket::Done)> start) {
    std::promise<std::optional<SocketError>> done;
    start([&](std::optional<SocketError> e) { done.set_value(e); });
    return await(done.get_future(), "socket operation");
}

TEST_F(ConformanceTest, TwoSocketsMatchmakeJoinExchangeDataAndSeeTheLeave) {
    Player a, b;
    a.socket = client->createSocket(3);
    b.socket = client->createSocket(3);
    a.listen();
    b.listen();
    // Listeners and leaverId are set before either socket connects, so no event can arrive while
    // they are missing.
    b.leaverId = ann.userId;
    ASSERT_FALSE(completes([&](auto d) { a.socket->connect(ann, false, 5000, d); }));
    ASSERT_FALSE(completes([&](auto d) { b.socket->connect(bob, false, 5000, d); }));

    MatchmakerRequest request;
    request.query = kQuery;
    request.stringProperties = {{"kingdom", "2"}, {"version-long", "1.0.17-135"}};
    // Both tickets have to be in before a match is awaited, because ann's pairing needs bob's
    // ticket and the other way round.
    for (Player* p : {&a, &b}) {
        std::promise<std::optional<std::string>> ticket;
        p->socket->addMatchmaker(request, [&](auto t, auto) { ticket.set_value(t); });
        ASSERT_TRUE(await(ticket.get_future(), "ticket").has_value());
    }
    MatchmakerMatched am = await(a.matched.promise.get_future(), "matched");
    MatchmakerMatched bm = await(b.matched.promise.get_future(), "matched");
    ASSERT_FALSE(am.token.empty());
    EXPECT_EQ(am.users.size(), 2u);

    std::promise<std::optional<Match>> aJoin, bJoin;
    a.socket->joinMatchByToken(am.token, [&](auto m, auto) { aJoin.set_value(m); });
    auto aMatch = await(aJoin.get_future(), "join");
    b.socket->joinMatchByToken(bm.token, [&](auto m, auto) { bJoin.set_value(m); });
    auto bMatch = await(bJoin.get_future(), "join");
    ASSERT_TRUE(aMatch && bMatch);
    ASSERT_EQ(aMatch->matchId, bMatch->matchId);
    const std::string matchId = aMatch->matchId;

    ASSERT_FALSE(completes(
        [&](auto d) { a.socket->sendMatchState(matchId, 1001, R"({"hello":"bob"})", d); }));
    auto toBob = b.waitFor(1001);
    ASSERT_TRUE(toBob.has_value());
    EXPECT_EQ(toBob->data, R"({"hello":"bob"})");
    EXPECT_EQ(toBob->sender.userId, ann.userId);

    // The send itself succeeds; what matters is that the message isn't passed on. The 1002 sent
    // after it on the same socket acts as a marker: once ann has it, a relayed 9000 would be
    // expected in her data already, so no extra wait is used.
    ASSERT_FALSE(
        completes([&](auto d) { b.socket->sendMatchState(matchId, 9000, "not yours", d); }));
    ASSERT_FALSE(
        completes([&](auto d) { b.socket->sendMatchState(matchId, 1002, "back to ann", d); }));
    auto toAnn = a.waitFor(1002);
    ASSERT_TRUE(toAnn.has_value());
    EXPECT_EQ(toAnn->data, "back to ann");
    {
        // The listener can still append from its own thread, so the data is read under the lock.
        std::lock_guard lock(a.mutex);
        for (const auto& s : a.data)
            EXPECT_NE(s.opCode, 9000) << "a client-sent 9000 was relayed";
    }

    // Only ann's socket closes at first; bob's has to stay connected to be told about it.
    ASSERT_FALSE(completes([&](auto d) { a.socket->close(false, d); }));
    await(b.leave.promise.get_future(), "presence leave");
    completes([&](auto d) { b.socket->close(false, d); });
}

TEST_F(ConformanceTest, PingsKeepTheSocketOpen) {
    auto options = serverFromEnvironment();
    SocketOptions socketOptions;
    socketOptions.host = options->host;
    socketOptions.port = options->port;
    // These short times keep the test quick: the 800 ms sleep below covers about eight intervals
    // and exceeds one interval plus one request timeout (600 ms).
    socketOptions.pingInterval = std::chrono::milliseconds(100);
    socketOptions.requestTimeout = std::chrono::milliseconds(500);
    NakamaSocket socket(socketOptions);
    std::atomic<int> errors{0};
    SocketListener listener;
    listener.error = [&](const SocketError&) { ++errors; };
    socket.setListener(listener);
    ASSERT_FALSE(completes([&](auto d) { socket.connect(ann, false, 5000, d); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(800));  // several pings answered
    EXPECT_TRUE(socket.isConnected());
    EXPECT_EQ(errors.load(), 0);
}

TEST_F(ConformanceTest, ASocketWithABadTokenIsRefused) {
    auto socket = client->createSocket(0);
    GameSession forged = ann;
    // Everything up to the last dot stays as the server issued it and only the part after it is
    // replaced, so the refusal has to come from checking that part.
    forged.token = ann.token.substr(0, ann.token.rfind('.')) + ".bm90IHRoZSBzaWduYXR1cmU";
    auto error = completes([&](auto d) { socket->connect(forged, false, 5000, d); });
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(socket->isConnected());
}

}  // namespace
