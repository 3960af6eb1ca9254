/*
 * Runs the storage client against a loopback server and checks how a read answer is matched to its
 * request, and which calls are refused before anything is sent. Each test starts the fake, points
 * a client at its port and puts the storage on top of that client. Answers come back through
 * callbacks, which fill promises the test blocks on.
 */
#include "platform/gameserver/NakamaStorage.h"

#include <gtest/gtest.h>

#include <future>

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

#include "platform/gameserver/LoopbackFake.h"

namespace {

namespace http = boost::beast::http;
using namespace platform;
using testfake::LoopbackFake;
using testfake::tcp;

// Answers a read with the objects in another order than asked, plus one
// nobody asked for.
void serveRead(tcp::socket& socket) {
    boost::beast::flat_buffer buffer;
    http::request<http::string_body> request;
    http::read(socket, buffer, request);
    http::response<http::string_body> response(http::status::ok, 11);
    // The reply order is B, X, A whatever was asked, so the ordering and filtering the test sees
    // happen on the client side.
    response.body() = R"({"objects":[
        {"collection":"saves","key":"B","user_id":"u1","value":"{\"b\":2}"},
        {"collection":"saves","key":"X","user_id":"u1","value":"{}"},
        {"collection":"saves","key":"A","user_id":"u1","value":"{\"a\":1}"}]})";
    response.prepare_payload();
    http::write(socket, response);
}

GameServerOptions storageOptionsFor(int port) {
    GameServerOptions options;
    options.port = port;
    return options;
}

TEST(NakamaStorageTest, ReadsAnswerInTheOrderAskedAndSkipWhatWasNotAsked) {
    LoopbackFake fake(serveRead);
    NakamaClient client(storageOptionsFor(fake.port()));
    NakamaStorage storage(client);
    storage.signIn({"t.o.k", "u1", "n", 0});
    std::promise<StorageReadResult> answer;
    storage.read({{"saves", "A", "u1"}, {"saves", "missing", "u1"}, {"saves", "B", "u1"}},
                 [&](StorageReadResult r) { answer.set_value(r); });
    auto result = answer.get_future().get();
    ASSERT_TRUE(result.status.ok) << result.status.error;
    // Three keys were asked for and two were answered. The missing one leaves no gap, so B sits at
    // index 1.
    ASSERT_EQ(result.objects.size(), 2u);
    EXPECT_EQ(result.objects[0].key, "A");
    EXPECT_EQ(result.objects[1].value, R"({"b":2})");
}

TEST(NakamaStorageTest, RefusedWithoutAConnectionWhenSignedOutOrNotTheOwner) {
    LoopbackFake fake(serveRead);
    NakamaClient client(storageOptionsFor(fake.port()));
    NakamaStorage storage(client);
    std::promise<StorageStatus> signedOut;
    storage.write({{"saves", "A", "{}"}}, [&](StorageStatus s) { signedOut.set_value(s); });
    EXPECT_EQ(signedOut.get_future().get().error, "no session");

    // The session belongs to u1, so a key owned by someone-else is turned down even while signed
    // in.
    storage.signIn({"t.o.k", "u1", "n", 0});
    std::promise<StorageStatus> notMine;
    storage.remove({{"saves", "A", "someone-else"}},
                   [&](StorageStatus s) { notMine.set_value(s); });
    EXPECT_EQ(notMine.get_future().get().error, "not the owner");
    // The count covers both calls: each refusal was decided locally.
    EXPECT_EQ(fake.connections(), 0);
}

}  // namespace
