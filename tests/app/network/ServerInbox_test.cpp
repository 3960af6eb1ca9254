/*
 * Checks the message inbox: one RPC fetches a JSON list, which is parsed, filtered by the saved
 * deletions and then kept in static state. Messages, GetMostRecentTimestamp and Dirty read that
 * state, and a good answer, even an empty one, stops further requests, while a failure leaves the
 * list empty and dirty so that the next call asks again. The parser is also tested alone against
 * malformed and oversized replies.
 */
#include "app/network/ServerInbox.h"

#include <gtest/gtest.h>

#include "app/data/save/PlayerData.h"
#include "app/startup/StartupFixture.h"

namespace {

using app::MessageData;
using app::MessageManager;

class ServerInboxTest : public test::StartupFixture {
protected:
    // Without a world the fake services answer inside the call, so most tests can check the result
    // directly after FetchMessages. The manager is static, so it is reset here and again in the
    // destructor.
    ServerInboxTest() {
        services.setWorld(nullptr);
        services.facebook.setLoggedIn(true);  // a log-in path for the session
        MessageManager::resetForTests();
    }
    ~ServerInboxTest() override { MessageManager::resetForTests(); }

    // Returns the saved list itself, not a copy, so a test can both plant deletion marks and see
    // which ones survive.
    std::vector<std::string>& deleted() { return app::Database::PlayerData()->DeletedMessages(); }
    std::vector<std::string> stamps() const {
        std::vector<std::string> out;
        for (const MessageData& m : *MessageManager::Messages())
            out.push_back(m.Timestamp);
        return out;
    }
    // A result of "(none)" means the callback never ran, which differs from kNoTimestamp. The
    // callback writes to a local, so this helper is only for answers that come within the call.
    std::string newest() {
        std::string out = "(none)";
        MessageManager::GetMostRecentTimestamp([&](const std::string& t) { out = t; });
        return out;
    }
    void serverSends(const std::string& json) {
        services.gameServer.setRpcReply("fetch_messages", json);
    }
};

// The newer stamp comes first, so a list sorted upwards by time would fail the order checks.
constexpr const char* kTwo = R"([{"id":"1","type":"misc","text":"Hello","timestamp":"T2"},)"
                             R"({"id":"2","type":"saucesale","text":"Sale","timestamp":"T1"}])";

TEST_F(ServerInboxTest, FetchesOnceAskingWithTheMessagesPayloadAndKeepsTheServersOrder) {
    serverSends(kTwo);
    ASSERT_TRUE(MessageManager::FetchMessages()->isDone());
    EXPECT_EQ(stamps(), (std::vector<std::string>{"T2", "T1"}));
    EXPECT_EQ(MessageManager::Messages()->front(), MessageData("1", "misc", "Hello", "T2"));
    EXPECT_EQ(MessageManager::Messages()->front().ToString(),
              "ID: 1, Type: misc, Text: Hello, Timestamp: T2");
    EXPECT_EQ(newest(), "T2");
    // The list is already there, so this call must not reach the server and the count stays at 1.
    MessageManager::FetchMessages();
    EXPECT_EQ(services.gameServer.count("rpc:fetch_messages"), 1);
}

TEST_F(ServerInboxTest, DeletionsByTimeStampHideBothTwinsAndForgetMarksTheServerDropped) {
    serverSends(R"([{"id":"1","type":"misc","text":"a","timestamp":"T"},)"
                R"({"id":"2","type":"misc","text":"b","timestamp":"T"},)"
                R"({"id":"3","type":"misc","text":"c","timestamp":"U"}])");
    // "T" matches messages 1 and 2, so both are hidden and the mark is written back once for each,
    // giving two "T" entries. "Gone" matches nothing the server sent and is dropped.
    deleted() = {"T", "Gone"};
    MessageManager::FetchMessages();
    EXPECT_EQ(stamps(), (std::vector<std::string>{"U"}));
    EXPECT_EQ(deleted(), (std::vector<std::string>{"T", "T"}));

    deleted().push_back("U");  // deleting only marks it
    EXPECT_EQ(stamps(), (std::vector<std::string>{"U"}));
    // Marks added after a fetch take effect only here: "U" was still listed one step earlier.
    MessageManager::RemoveDeletedMessages();
    EXPECT_TRUE(stamps().empty());
}

TEST_F(ServerInboxTest, AFailedFetchLeavesAnEmptyListAndIsTriedAgain) {
    services.gameServer.failCalls("rpc:fetch_messages", "unreachable");
    eng::LogCapture log;
    MessageManager::FetchMessages();
    ASSERT_TRUE(MessageManager::Messages());
    EXPECT_TRUE(MessageManager::Messages()->empty());
    EXPECT_TRUE(MessageManager::Dirty());
    // Asking for the newest stamp fetches by itself while the list is dirty, which makes this the
    // second request.
    EXPECT_EQ(newest(), MessageManager::kNoTimestamp);  // tried again, failed again
    EXPECT_EQ(services.gameServer.count("rpc:fetch_messages"), 2);
    EXPECT_TRUE(log.containsPart("fetch_messages failed"));
}

TEST_F(ServerInboxTest, AnEmptyListIsFinalForTheRun) {
    serverSends("[]");
    // This makes the first and only request; the empty answer clears Dirty, so the fetch below
    // sends nothing.
    EXPECT_EQ(newest(), MessageManager::kNoTimestamp);
    EXPECT_FALSE(MessageManager::Dirty());
    MessageManager::FetchMessages();
    EXPECT_EQ(services.gameServer.count("rpc:fetch_messages"), 1);
}

TEST_F(ServerInboxTest, ASecondAskWhileTheAnswerIsOnItsWayWaitsForThatAnswer) {
    services.setWorld(world.get());  // answers come in a later frame
    serverSends(kTwo);
    const eng::AsyncOp first = MessageManager::FetchMessages();
    const eng::AsyncOp second = MessageManager::FetchMessages();
    EXPECT_FALSE(second->isDone());  // the list is not there yet
    // The frame limit turns an answer that never comes into a failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 30 && !second->isDone(); ++i)
        frame();
    ASSERT_TRUE(first->isDone() && second->isDone());
    EXPECT_EQ(stamps(), (std::vector<std::string>{"T2", "T1"}));
    EXPECT_EQ(services.gameServer.count("rpc:fetch_messages"), 1);
    EXPECT_TRUE(MessageManager::FetchMessages()->isDone());
}

TEST_F(ServerInboxTest, WithoutASessionNothingIsAskedAndTheNextFetchTriesAgain) {
    services.facebook.setLoggedIn(false);
    app::ConstantsApp::GameServiceLoginFail = false;
    MessageManager::FetchMessages();
    EXPECT_TRUE(MessageManager::Messages()->empty());
    // Staying dirty is what lets a later fetch try again once there is a session.
    EXPECT_TRUE(MessageManager::Dirty());
    EXPECT_FALSE(services.gameServer.called("rpc:fetch_messages"));
}

// Malformed replies: never a crash, never a message made up from the wrong shape.
TEST(ServerInboxParse, OnlyArraysOfObjectsWithTheFourTextsAreRead) {
    const struct {
        const char* reply;
        // No value means the reply is not a list at all; 0 means a list whose entries were all
        // dropped. A numeric id or a missing timestamp drops the entry, while an extra field does
        // no harm.
        std::optional<std::size_t> count;
    } cases[] = {
        {"[]", 0u},
        {kTwo, 2u},
        {"", std::nullopt},
        {"{\"id\":\"1\"}", std::nullopt},
        {"not json", std::nullopt},
        {"[1, \"x\", null]", 0u},
        {R"([{"id":1,"type":"misc","text":"a","timestamp":"T"}])", 0u},
        {R"([{"id":"1","type":"misc","text":"a"}])", 0u},
        {R"([{"id":"1","type":"misc","text":"a","timestamp":"T","extra":5}])", 1u},
    };
    for (const auto& c : cases) {
        auto got = MessageManager::parseReply(c.reply);
        // An assertion, because the count below is dereferenced on the strength of it.
        ASSERT_EQ(got.has_value(), c.count.has_value()) << c.reply;
        if (got) {
            EXPECT_EQ(got->size(), *c.count) << c.reply;
        }
    }
}

// Five entries too many must be cut off, not cause the whole reply to be refused.
TEST(ServerInboxParse, AHugeListIsCutAtTheLimit) {
    std::string reply = "[";
    for (std::size_t i = 0; i < MessageManager::kMaxMessages + 5; ++i)
        reply +=
            std::string(i ? "," : "") + R"({"id":"i","type":"misc","text":"t","timestamp":"s"})";
    reply += "]";
    EXPECT_EQ(MessageManager::parseReply(reply)->size(), MessageManager::kMaxMessages);
}

}  // namespace
