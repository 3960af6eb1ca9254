// The desktop's social graph: the pictures it was given answer
// "/<id>/picture" with any query, for the current token only.
#include "platform/facebook/InProcessSocialGraph.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

class InProcessSocialGraphTest : public ::testing::Test {
protected:
    InProcessSocialGraphTest() {
        facebook.setLoggedIn(true);
        graph.setPicture("100000000000002", "\x89PNG-ben");
    }
    // Returns what the callback stored by the time send() is back, empty if it has not run. The
    // graph must therefore answer inside the call: a later answer would write to a local that is
    // gone.
    std::optional<platform::GraphResponse> ask(const std::string& path, std::string token) {
        std::optional<platform::GraphResponse> reply;
        graph.send({platform::GraphMethod::Get, path, std::move(token)},
                   [&reply](platform::GraphResponse r) { reply = std::move(r); });
        return reply;
    }
    // Comes before the graph, which is built from it: members are made in the order they are
    // declared.
    platform::InProcessFacebook facebook;
    platform::InProcessSocialGraph graph{facebook};
};

TEST_F(InProcessSocialGraphTest, AFriendsPictureIsItsFileBytes) {
    struct Case {
        const char* path;
        bool ok;
    };
    const Case cases[] = {
        {"/100000000000002/picture?type=square&height=205&width=205", true},
        {"/100000000000002/picture", true},
        {"/100000000000003/picture", false},  // no picture given
        {"/picture", false},
        {"/100000000000002/pictures", false},
    };
    for (const Case& c : cases) {
        auto reply = ask(c.path, facebook.accessToken());
        ASSERT_TRUE(reply) << c.path;
        EXPECT_EQ(reply->ok, c.ok) << c.path;
        if (c.ok) EXPECT_EQ(reply->text, "\x89PNG-ben");
    }
    // A token other than the current one still gets a reply, but a refusal, for the very path that
    // succeeded above.
    auto stale = ask("/100000000000002/picture", "another token");
    ASSERT_TRUE(stale);
    EXPECT_FALSE(stale->ok);
}

TEST(InProcessFacebookPicture, TheIdentitysPortraitAnswersForItsToken) {
    platform::InProcessFacebook facebook;
    facebook.setAccessToken("fb-token-2");
    // One pixel of four bytes, 1 x 1 x 4, filed under the token set above.
    facebook.setPicture("fb-token-2", 1, 1, {1, 2, 3, 255});
    facebook.setLoggedIn(true);
    std::optional<platform::FacebookPicture> picture;
    facebook.fetchPicture([&picture](platform::FacebookPicture p) { picture = std::move(p); });
    ASSERT_TRUE(picture);
    ASSERT_TRUE(picture->ok);
    EXPECT_EQ(picture->rgba, (std::vector<unsigned char>{1, 2, 3, 255}));
}

}  // namespace
