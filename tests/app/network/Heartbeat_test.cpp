// The heartbeat against the in-process server: a ping about once a second
// while the server answers alive, and one network error (the start-up
// screen) and no further ping when it does not.
#include "app/network/Heartbeat.h"

#include <gtest/gtest.h>

#include "app/startup/StartupFixture.h"
#include "platform/gameserver/GameServerClient.h"

namespace {

using app::Heartbeat;

// The world is null only while signing in and opening the session, so BeginSession() has its
// result by the time the next call reads it. Setting the world back afterwards is what makes the
// pings wait for a later frame.
class HeartbeatTest : public test::StartupFixture {
protected:
    HeartbeatTest() {
        // Signed in at once; from then on the server answers in a later frame.
        services.setWorld(nullptr);
        app::GooglePlayAccount::Login();
        EXPECT_FALSE(app::GameServer::BeginSession()->failed());
        services.setWorld(world.get());
    }
    // The timer sits in the shared scheduling manager under a fixed key, not in this fixture, so
    // without the cancel it would tick on into the next test.
    ~HeartbeatTest() override { pw::scheduling::SchedulingManager::Cancel(Heartbeat::TIMER_KEY); }
    int pings() const { return services.gameServer.count("rpc:ping_server"); }
    int networkErrors() const {
        int n = 0;
        for (const auto& f : flows)
            n += f.flow == app::FLOW::INIT_OPEN;
        return n;
    }
};

TEST_F(HeartbeatTest, AnAliveServerIsPingedAboutOnceASecond) {
    Heartbeat::Start();
    seconds(0.8);
    EXPECT_EQ(pings(), 0) << "the first ping comes a second after the start";
    // Now 1.2 s after the start: past the first ping, short of the second.
    seconds(0.4);
    EXPECT_EQ(pings(), 1);
    // At 4.2 s about four pings are due; the bounds of 3 and 5 leave room for frame timing.
    seconds(3);
    EXPECT_GE(pings(), 3);
    EXPECT_LE(pings(), 5);
    EXPECT_EQ(networkErrors(), 0);
}

TEST_F(HeartbeatTest, TwoStartsLeaveOneTimer) {
    Heartbeat::Start();
    Heartbeat::Start();
    seconds(0.1);
    int timers = 0;
    for (const auto& t : pw::scheduling::SchedulingManager::Instance()->Timers())
        timers += t->ID == Heartbeat::TIMER_KEY;
    EXPECT_EQ(timers, 1);
}

TEST_F(HeartbeatTest, ADeadOrEmptyAnswerIsOneNetworkErrorAndTheLastPing) {
    for (const char* reply : {"{\"alive\":false}", ""}) {
        SCOPED_TRACE(reply);
        flows.clear();
        // Only the flows can be cleared between rounds. The ping count keeps running, so each
        // round measures from its own starting value.
        const int before = pings();
        services.gameServer.setRpcReply("ping_server", reply);
        // In the second round this start also shows that a heartbeat which ended on an error can
        // be started again.
        Heartbeat::Start();
        seconds(1.5);
        EXPECT_EQ(pings(), before + 1);
        EXPECT_EQ(networkErrors(), 1);
        seconds(3);
        EXPECT_EQ(pings(), before + 1) << "the heartbeat stopped";
        EXPECT_EQ(networkErrors(), 1);
    }
}

TEST(HeartbeatReplyTest, OnlyAnAliveAnswerPasses) {
    struct Case {
        bool ok;
        std::string payload;
        std::string failure;
    };
    // An empty failure text means the server is alive. An object without the flag reads like a
    // false one, and a failed call returns its own error although its payload is empty too.
    const Case cases[] = {
        {true, "{\"alive\":true}", ""},
        {true, "{\"alive\":false}", "Server connection is not alive."},
        {true, "", "Server heartbeat payload is null or empty."},
        {true, "{}", "Server connection is not alive."},
        {false, "", "timed out"},
    };
    for (const Case& c : cases) {
        platform::RpcResult reply;
        reply.ok = c.ok;
        reply.payload = c.payload;
        if (!c.ok) reply.error = "timed out";
        EXPECT_EQ(Heartbeat::ReadReply(reply), c.failure) << c.payload;
    }
    // The wording for unreadable JSON is left open; it only has to be some failure.
    platform::RpcResult garbled{true, "", "not json"};
    EXPECT_NE(Heartbeat::ReadReply(garbled), "");
}

}  // namespace
