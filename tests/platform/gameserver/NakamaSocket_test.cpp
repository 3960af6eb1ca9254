/*
 * Runs the realtime socket against a WebSocket server on the loopback address: connecting,
 * requests and their replies, messages the server sends by itself, lost connections and closing. A
 * request carries a "cid" that the server repeats in its reply, which is how an answer finds its
 * callback; notifications go to the listener instead. The listener is called on the socket's own
 * thread, so the tests wait on promises and guard shared counts with a mutex. It is set before
 * connecting, so that no early notification is missed.
 */
#include "platform/gameserver/NakamaSocket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <string>

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include "platform/gameserver/LoopbackFake.h"

namespace {

namespace websocket = boost::beast::websocket;
using nlohmann::json;
using platform::NakamaSocket;
using platform::SocketError;
using testfake::LoopbackFake;
using testfake::tcp;
using Ws = websocket::stream<tcp::socket&>;

// A realtime server stand-in: accepts the upgrade (noting its target), then
// hands each message the client sends to `reply`.
LoopbackFake::Serve realtime(std::function<void(Ws&, const json&)> reply,
                             std::shared_ptr<std::string> target = nullptr) {
    return [reply, target](tcp::socket& socket) {
        boost::beast::flat_buffer upgradeBuffer;
        // Reads the upgrade request by hand, because its target is wanted; accept() then takes the
        // request already read instead of waiting for another.
        boost::beast::http::request<boost::beast::http::string_body> upgrade;
        boost::beast::http::read(socket, upgradeBuffer, upgrade);
        // Written before the upgrade is accepted, so it is there once the client's connect has
        // succeeded.
        if (target) *target = std::string(upgrade.target());
        Ws ws(socket);
        ws.accept(upgrade);
        // Runs until the client goes: read() then throws, and the fake's connection thread catches
        // it.
        for (;;) {
            boost::beast::flat_buffer buffer;
            ws.read(buffer);
            reply(ws, json::parse(boost::beast::buffers_to_string(buffer.data())));
        }
    };
}

void send(Ws& ws, const json& message) {
    ws.text(true);
    ws.write(boost::asio::buffer(message.dump()));
}

platform::SocketOptions socketOptionsFor(int port) {
    platform::SocketOptions options;
    options.port = port;
    // Short limits keep the time-out and retry tests quick; 300 ms is what an unanswered request
    // waits.
    options.requestTimeout = std::chrono::milliseconds(300);
    options.reconnectPause = std::chrono::milliseconds(20);
    options.pingInterval = std::chrono::milliseconds(0);
    return options;
}

// Takes the future by value, so callers can pass get_future() directly. A wait of over 10 s is
// noted as a failure.
template <class T>
T await(std::future<T> future) {
    EXPECT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    return future.get();
}

// Empty means connected. Waits for the answer, as the callback refers to a local promise.
std::optional<SocketError> connect(NakamaSocket& socket, int timeoutMs = 5000) {
    std::promise<std::optional<SocketError>> done;
    socket.connect({"tok", "u", "n", 0}, false, timeoutMs,
                   [&](std::optional<SocketError> e) { done.set_value(e); });
    return await(done.get_future());
}

TEST(NakamaSocketTest, RequestsGetTheirRepliesByCidAndNotificationsArriveDecoded) {
    auto target = std::make_shared<std::string>();
    LoopbackFake fake(realtime(
        [](Ws& ws, const json& m) {
            if (m.contains("matchmaker_add")) {
                // A message of the server's own first, then the reply.
                send(ws, {{"match_data",
                           {{"match_id", "m1"},
                            {"op_code", "1001"},
                            {"data", "aGVsbG8="},
                            {"presence",
                             {{"user_id", "u2"}, {"session_id", "s2"}, {"username", "bo"}}}}}});
                // Repeats the request's cid; the message sent before it had none and must not be
                // taken for the reply.
                send(ws, {{"cid", m["cid"]}, {"matchmaker_ticket", {{"ticket", "t-1"}}}});
            } else if (m.contains("match_join")) {
                send(ws,
                     {{"cid", m["cid"]}, {"error", {{"code", 4}, {"message", "Match not found"}}}});
            }
        },
        target));
    NakamaSocket socket(socketOptionsFor(fake.port()));
    std::promise<platform::MatchState> state;
    platform::SocketListener listener;
    listener.matchState = [&](const platform::MatchState& s) { state.set_value(s); };
    socket.setListener(listener);
    ASSERT_FALSE(connect(socket).has_value());
    EXPECT_TRUE(socket.isConnected());
    EXPECT_EQ(*target, "/ws?lang=en&format=json&status=false&token=tok");

    std::promise<std::optional<std::string>> ticket;
    socket.addMatchmaker({"+properties.kingdom:1", 2, 2, {{"kingdom", "1"}}, {{"level", 3}}},
                         [&](auto t, auto) { ticket.set_value(t); });
    EXPECT_EQ(await(ticket.get_future()), "t-1");
    auto received = await(state.get_future());
    // The op code came as the text "1001" and the data as Base64; the listener gets a number and
    // the decoded bytes.
    EXPECT_EQ(received.opCode, 1001);
    EXPECT_EQ(received.data, "hello");
    EXPECT_EQ(received.sender.userId, "u2");

    std::promise<std::optional<SocketError>> joinError;
    socket.joinMatch("nope", [&](auto, auto e) { joinError.set_value(e); });
    auto error = await(joinError.get_future());
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code, 4);
    EXPECT_EQ(error->message, "Match not found");
}

TEST(NakamaSocketTest, AnUnansweredRequestTimesOutAndAnUnreadableMessageIsDropped) {
    LoopbackFake fake(realtime([](Ws& ws, const json& m) {
        if (m.contains("matchmaker_remove")) {
            ws.text(true);
            // Two messages to drop, one that is not JSON and one that is JSON but no object,
            // before the true reply. The request succeeds only if neither stops the reader.
            ws.write(boost::asio::buffer(std::string("{not json")));
            ws.write(boost::asio::buffer(std::string("[1,2]")));
            send(ws, {{"cid", m["cid"]}});
        }
        // match_leave: never answered
    }));
    NakamaSocket socket(socketOptionsFor(fake.port()));
    ASSERT_FALSE(connect(socket).has_value());
    std::promise<std::optional<SocketError>> left;
    socket.leaveMatch("m1", [&](auto e) { left.set_value(e); });
    auto error = await(left.get_future());
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->message, "timed out");

    // The time-out of one request leaves the connection up: this removal after it still gets its
    // reply.
    std::promise<std::optional<SocketError>> removed;
    socket.removeMatchmaker("t", [&](auto e) { removed.set_value(e); });
    EXPECT_FALSE(await(removed.get_future()).has_value());
    EXPECT_TRUE(socket.isConnected());
}

TEST(NakamaSocketTest, AServerThatNeverCompletesTheUpgradeTimesOutTheConnect) {
    // Takes the connection and reads, but never answers the upgrade, so TCP succeeds and only the
    // WebSocket handshake hangs.
    LoopbackFake fake([](tcp::socket& socket) {
        char bytes[512];
        boost::system::error_code ec;
        while (!ec)
            socket.read_some(boost::asio::buffer(bytes), ec);
    });
    NakamaSocket socket(socketOptionsFor(fake.port()));
    const auto start = std::chrono::steady_clock::now();
    auto error = connect(socket, 200);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->message, "timed out");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_FALSE(socket.isConnected());
}

TEST(NakamaSocketTest, OperationsOnAnUnconnectedSocketFailAtOnce) {
    NakamaSocket socket(socketOptionsFor(1));
    std::promise<std::optional<SocketError>> sent;
    socket.sendMatchState("m", 1, "x", [&](auto e) { sent.set_value(e); });
    auto error = await(sent.get_future());
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->message, "not connected");
}

TEST(NakamaSocketTest, ALostConnectionIsRetriedThenReportedOnce) {
    // The server drops every connection right after the upgrade.
    LoopbackFake fake([](tcp::socket& socket) {
        Ws ws(socket);
        ws.accept();
        ws.close(websocket::close_code::going_away);
    });
    auto options = socketOptionsFor(fake.port());
    options.reconnectCount = 2;
    NakamaSocket socket(options);
    // The listener counts on the socket's thread while the test reads on its own.
    std::mutex mutex;
    int connected = 0, errors = 0;
    std::promise<void> disconnected;
    platform::SocketListener listener;
    listener.connected = [&] {
        std::lock_guard l(mutex);
        ++connected;
    };
    listener.error = [&](const SocketError&) {
        std::lock_guard l(mutex);
        ++errors;
    };
    // A promise takes one value only; a second report would make set_value() throw.
    listener.disconnected = [&] { disconnected.set_value(); };
    socket.setListener(listener);
    // The result is left unchecked: the server closes right after the upgrade, and the listener
    // shows what follows.
    connect(socket);
    ASSERT_EQ(disconnected.get_future().wait_for(std::chrono::seconds(10)),
              std::future_status::ready);
    std::lock_guard l(mutex);
    // Three connections are lost, but only one error is reported.
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(fake.connections(), 3);  // the first and two retries
    EXPECT_GE(connected, 1);
    EXPECT_FALSE(socket.isConnected());
}

TEST(NakamaSocketTest, CloseAnswersAndNotifiesOnce) {
    // Ignores whatever arrives; the read loop stays on to take the close.
    LoopbackFake fake(realtime([](Ws&, const json&) {}));
    NakamaSocket socket(socketOptionsFor(fake.port()));
    std::promise<void> disconnected;
    platform::SocketListener listener;
    listener.disconnected = [&] { disconnected.set_value(); };
    socket.setListener(listener);
    ASSERT_FALSE(connect(socket).has_value());
    std::promise<std::optional<SocketError>> closed, again;
    socket.close(true, [&](auto e) { closed.set_value(e); });
    EXPECT_FALSE(await(closed.get_future()).has_value());
    EXPECT_EQ(disconnected.get_future().wait_for(std::chrono::seconds(5)),
              std::future_status::ready);
    // Closing a closed socket is answered too, and without an error.
    socket.close(true, [&](auto e) { again.set_value(e); });
    EXPECT_FALSE(await(again.get_future()).has_value());
    EXPECT_FALSE(socket.isConnected());
}

TEST(NakamaSocketTest, ASocketDroppedFromItsOwnNotificationGoesQuietly) {
    LoopbackFake fake(realtime([](Ws& ws, const json& m) {
        if (m.contains("matchmaker_add"))
            send(ws, {{"matchmaker_matched", {{"ticket", "t"}, {"token", "x"}}}});
    }));
    // Held by pointer, so that the listener can destroy the socket while a notification is being
    // delivered.
    auto socket = std::make_unique<NakamaSocket>(socketOptionsFor(fake.port()));
    std::mutex mutex;
    std::promise<void> dropped;
    platform::SocketListener listener;
    listener.matchmakerMatched = [&](const platform::MatchmakerMatched&) {
        std::lock_guard lock(mutex);
        // The destructor runs inside the socket's own callback, so it must not wait for the thread
        // it runs on.
        socket.reset();  // on the socket's own thread
        dropped.set_value();
    };
    socket->setListener(listener);
    ASSERT_FALSE(connect(*socket).has_value());
    socket->addMatchmaker({}, nullptr);
    // The promise is set only after the destructor has returned, so a destructor that hangs would
    // show here as a time-out.
    ASSERT_EQ(dropped.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    // Waits for the callback to let go of the lock before the pointer is read here.
    std::lock_guard lock(mutex);
    EXPECT_EQ(socket, nullptr);
}

}  // namespace
