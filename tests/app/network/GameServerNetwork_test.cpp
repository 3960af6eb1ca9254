// The game's session code over the network client: answers reach it on
// the main thread through the inbox; with no server behind the port the
// log-in fails quickly and the start-up screen's offline path (a failed
// BeginSession) follows; nothing hangs or crashes.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include "app/network/GameServer.h"
#include "app/startup/StartupFixture.h"
#include "platform/MainThreadInbox.h"
#include "platform/gameserver/Base64.h"
#include "platform/gameserver/LoopbackFake.h"
#include "platform/gameserver/NakamaClient.h"

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

namespace {

// A loopback port with nobody listening on it.
int closedPort() {
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor acceptor(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
    return acceptor.local_endpoint().port();
}

class GameServerNetworkTest : public test::StartupFixture {};

TEST_F(GameServerNetworkTest, AnUnreachableServerFailsTheSessionSoTheGameGoesOffline) {
    platform::MainThreadInbox inbox;
    inbox.attach(*world);
    platform::GameServerOptions options;
    options.port = closedPort();
    options.serverKey = "testserver";
    platform::NakamaClient client(options, inbox.poster());
    app::GameServer::setClient(&client);
    app::GooglePlayAccount::Login();
    frame();

    eng::AsyncOp op = app::GameServer::BeginSession();
    for (int i = 0; i < 400 && !op->isDone(); ++i) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(op->error(), "the game-server session is null");
    EXPECT_EQ(app::GameServer::UserId(), "");
    app::GameServer::setClient(&services.gameServer);
}

TEST_F(GameServerNetworkTest, AnAnsweringServerGivesTheGameItsIdentityOnTheMainThread) {
    // A stand-in that signs anyone in as "u-7" / "Dana".
    const std::string token =
        "e30." + platform::base64Encode(R"({"uid":"u-7","usn":"Dana","exp":4102444800})") + ".c2ln";
    testfake::LoopbackFake fake([&token](testfake::tcp::socket& socket) {
        namespace http = boost::beast::http;
        boost::beast::flat_buffer buffer;
        http::request<http::string_body> request;
        http::read(socket, buffer, request);
        http::response<http::string_body> response(http::status::ok, 11);
        response.body() = "{\"token\":\"" + token + "\"}";
        response.prepare_payload();
        http::write(socket, response);
    });
    platform::MainThreadInbox inbox;
    inbox.attach(*world);
    platform::GameServerOptions options;
    options.port = fake.port();
    platform::NakamaClient client(options, inbox.poster());
    app::GameServer::setClient(&client);
    app::GooglePlayAccount::Login();
    frame();

    eng::AsyncOp op = app::GameServer::BeginSession();
    EXPECT_FALSE(op->isDone());  // never inside the call
    for (int i = 0; i < 400 && !op->isDone(); ++i) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed()) << op->error();
    EXPECT_EQ(app::GameServer::UserId(), "u-7");
    EXPECT_EQ(app::GameServer::Username(), "Dana");
    app::GameServer::setClient(&services.gameServer);
}

}  // namespace
