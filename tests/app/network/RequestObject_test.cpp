#include "app/network/RequestObject.h"

#include <gtest/gtest.h>

#include "engine/json/record.h"

namespace {

// A reply as the social graph sends it: the application and the addressee
// are objects, not texts; an older record shape refused the whole list.
TEST(RequestObjectTest, AGraphReplyWithItsNestedObjectsIsRead) {
    const char* reply = R"({"data":[{"application":{"category":"Games","link":"https://x.example/",
        "name":"Quilogrubble","id":"42"},"created_time":"2026-12-26T10:00:00+0000",
        "from":{"name":"Ben","id":"100000000000002"},"message":"Come play this great game!",
        "to":{"name":"Ana","id":"100000000000001"},"id":"123_456"}],
        "paging":{"cursors":{"before":"b","after":"a"}}})";
    eng::JsonResult<app::RequestObject> read = eng::fromJson<app::RequestObject>(reply);
    ASSERT_TRUE(read) << read.error;
    ASSERT_EQ(read.value->data.size(), 1u);
    const app::RequestObject::Data& request = read.value->data[0];
    EXPECT_EQ(request.message, "Come play this great game!");
    EXPECT_EQ(request.from.name, "Ben");
    EXPECT_EQ(request.id, "123_456");
    EXPECT_EQ(request.to.id, "100000000000001");
    EXPECT_EQ(request.application.name, "Quilogrubble");
}

}  // namespace
