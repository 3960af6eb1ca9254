/*
 * Checks a queue of graph requests that stay pending until the test answers them, oldest first,
 * and a call record that leaves out the access token.
 */
#include "platform/facebook/InProcessGraphRequests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::GraphMethod;
using platform::GraphResponse;

TEST(InProcessGraphRequestsTest, RequestsWaitInOrderAndAreRecordedWithoutTheToken) {
    platform::InProcessGraphRequests graph;
    std::vector<std::string> answered;
    graph.send({GraphMethod::Get, "/me/apprequests", "secret"},
               [&](GraphResponse r) { answered.push_back("get:" + r.text); });
    graph.send({GraphMethod::Delete, "/1_2", "secret"},
               [&](GraphResponse r) { answered.push_back("delete:" + r.error); });
    EXPECT_EQ(graph.pending().size(), 2u);
    EXPECT_TRUE(graph.answer({true, "{}", ""}));
    EXPECT_TRUE(graph.answer({false, "", "HTTP 404"}));
    // Both requests have been answered, so nothing is waiting and the call returns false without
    // running a callback.
    EXPECT_FALSE(graph.answer({}));
    EXPECT_EQ(answered, (std::vector<std::string>{"get:{}", "delete:HTTP 404"}));

    const auto calls = graph.calls("send");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].param("method"), "GET");
    EXPECT_EQ(calls[1].param("path"), "/1_2");
    // Searches inside each recorded value, so a token embedded in a longer text such as a path
    // would be found too.
    for (const auto& call : calls)
        for (const auto& [key, value] : call.params)
            EXPECT_EQ(value.find("secret"), std::string::npos);
}

}  // namespace
