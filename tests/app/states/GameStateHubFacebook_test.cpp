/*
 * Checks how the hub lists the player's Facebook requests on a visit and deletes those that are no
 * invite answers. Calls wait in graph.pending() until the test answers the one in front, and a
 * frame then lets the hub act on the reply. What the hub did is read from the calls still waiting
 * and from the log.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/states/GameStateHub.h"
#include "app/states/HubFixture.h"
#include "engine/log.h"

namespace {

using platform::GraphMethod;
using platform::GraphResponse;

class HubFacebookTest : public test::HubFixture {
protected:
    HubFacebookTest() {
        returningPlayer(5);
        // Holds & and =, which have a meaning in a query, so a token changed on the way would not
        // compare equal.
        token = "tok&en=1";
    }
    const platform::GraphRequest& waiting(std::size_t i) const {
        return graph.pending().at(i).request;
    }
};

// The first message marks an answer to an invite and is kept; the second is an ordinary request,
// so only 22_2 may be deleted.
constexpr const char* kTwoRequests =
    R"({"data":[{"message":"Received your invite!","from":{"name":"Ann","id":"1"},"id":"11_1"},)"
    R"({"message":"Come play","from":{"name":"Bob","id":"2"},"id":"22_2"}],)"
    R"("paging":{"cursors":{"before":"a"},"next":"n"}})";

TEST_F(HubFacebookTest, OnlyRequestsThatAreNotInviteAnswersAreDeleted) {
    eng::LogCapture log;
    visit(app::GameStateEnum::Init);
    ASSERT_EQ(graph.pending().size(), 1u);
    EXPECT_EQ(waiting(0).method, GraphMethod::Get);
    EXPECT_EQ(waiting(0).path, "/me/apprequests");
    EXPECT_EQ(waiting(0).accessToken, token);

    graph.answer({true, kTwoRequests, ""});
    frame();
    EXPECT_TRUE(log.contains("Checking Current Requests"));
    EXPECT_TRUE(log.contains("This invite was sent as a response"));
    EXPECT_TRUE(log.contains("Deleting request from: Bob with id: 22_2"));
    // One waiting call means the list call is done and nothing was sent for 11_1.
    ASSERT_EQ(graph.pending().size(), 1u);
    EXPECT_EQ(waiting(0).method, GraphMethod::Delete);
    EXPECT_EQ(waiting(0).path, "/22_2");

    graph.answer({true, "{\"success\":true}", ""});
    frame();
    EXPECT_TRUE(log.contains("DoDeleteFacebookRequest Success"));
    // The token never reaches the log.
    for (const auto& line : log.lines())
        EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
}

TEST_F(HubFacebookTest, FailuresAreOnlyLogged) {
    visit(app::GameStateEnum::Init);
    eng::LogCapture log;
    // The failed list names no requests, so no delete may follow it.
    graph.answer({false, "", "HTTP 400: bad token"});
    frame();
    EXPECT_TRUE(log.contains("HTTP 400: bad token"));
    EXPECT_TRUE(graph.pending().empty());

    // Called directly, since no list leads to a delete in this test.
    app::GameStateHub::Instance()->DeleteFacebookRequest("33_3");
    ASSERT_EQ(graph.pending().size(), 1u);
    EXPECT_EQ(waiting(0).path, "/33_3");
    graph.answer({false, "", "HTTP 500"});
    frame();
    EXPECT_TRUE(log.contains("HTTP 500"));
    EXPECT_FALSE(log.contains("DoDeleteFacebookRequest Success"));
}

TEST_F(HubFacebookTest, ARequestIdThatIsNoIdIsNotSentAnywhere) {
    visit(app::GameStateEnum::Init);
    eng::LogCapture log;
    // The id becomes the path of the delete, as 22_2 became "/22_2". One with slashes and a
    // question mark would name a different path, so it is logged and no call is made.
    graph.answer({true, R"({"data":[{"message":"x","from":{"name":"Eve"},"id":"../me?x"}]})", ""});
    frame();
    EXPECT_TRUE(graph.pending().empty());
    EXPECT_TRUE(log.containsPart("Not a request id"));
}

TEST_F(HubFacebookTest, ALoggedOutPlayerOrAnUnreadableReplyChecksNothingFurther) {
    // An empty token means logged out, and the visit then sends nothing at all.
    token.clear();
    visit(app::GameStateEnum::Init);
    EXPECT_TRUE(graph.pending().empty());
    token = "t";
    app::GameStateHub::Instance()->CheckFacebookRequests();
    eng::LogCapture log;
    // Valid JSON, but `data` is a string where a list is needed.
    graph.answer({true, R"({"data":"nope"})", ""});
    frame();
    EXPECT_TRUE(log.containsPart("Unreadable app requests"));
    EXPECT_TRUE(graph.pending().empty());
}

}  // namespace
