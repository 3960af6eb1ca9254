// Other people's Facebook pictures: asked from the graph by Facebook id with
// the player's token, decoded and registered by name; every way of having
// no picture answers an empty handle, and only a digit id reaches the graph.
#include "app/network/FacebookPictures.h"

#include <gtest/gtest.h>

#include <string>

#include "app/network/FacebookSDK.h"
#include "engine/log.h"
#include "engine/world.h"
#include "platform/facebook/InProcessFacebook.h"
#include "platform/facebook/InProcessGraphRequests.h"
#include "support/png_bytes.h"

namespace {

using app::FacebookPictures;

// Each test has its own world, SDK and graph. The graph holds a request until the test calls
// answer, so the time between asking and answering can be checked as well as the result.
class FacebookPicturesTest : public ::testing::Test {
protected:
    FacebookPicturesTest() {
        facebook.setLoggedIn(true);
        app::FacebookSDK::setSdk(&facebook);
        world.setService<platform::GraphRequests>(&graph);
    }
    ~FacebookPicturesTest() override { app::FacebookSDK::resetForTests(); }
    // The counter starts again at zero before the call, so it also counts an answer given inside
    // Fetch, and a value of 1 means exactly one answer to this fetch.
    void fetch(const std::string& id) {
        answers = 0;
        FacebookPictures::Fetch(world, id, [this](eng::PictureHandle picture) {
            ++answers;
            got = std::move(picture);
        });
    }

    eng::World world;
    platform::InProcessFacebook facebook;
    platform::InProcessGraphRequests graph;
    // Declared after the world and so destroyed before it: the handle goes while the registry that
    // holds its picture still exists.
    eng::PictureHandle got;
    int answers = 0;
};

TEST_F(FacebookPicturesTest, AFriendsPictureIsAskedByIdAndRegistered) {
    fetch("100000000000002");
    ASSERT_EQ(graph.pending().size(), 1u);
    EXPECT_EQ(graph.pending().front().request.path,
              "/100000000000002/picture?type=square&height=205&width=205");
    EXPECT_EQ(graph.pending().front().request.accessToken, facebook.accessToken());
    EXPECT_EQ(answers, 0);
    graph.answer({true, test::pngBytes(4, 3), ""});
    EXPECT_EQ(answers, 1);
    ASSERT_TRUE(got);
    EXPECT_EQ(got.name(), "picture:facebook-100000000000002");
    const eng::PictureData* pixels = world.pictures().pixels(got.name());
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->width, 4);
    EXPECT_EQ(pixels->height, 3);
}

TEST_F(FacebookPicturesTest, NoPictureToBeHadAnswersEmpty) {
    struct Case {
        const char* what;
        std::string id;
        bool loggedIn;
        platform::GraphResponse reply;  // when the graph is asked
        bool asked;
    };
    // The first three rows must stop before the graph is asked. The other three are asked and fail
    // later: by a refusal, by bytes that are not an image, and by a PNG cut after 40 bytes.
    const Case cases[] = {
        {"a path for an id", "../me/apprequests", true, {}, false},
        {"no id", "", true, {}, false},
        {"logged out", "100000000000002", false, {}, false},
        {"a refused request", "100000000000002", true, {false, "", "invalid token"}, true},
        {"a page for a picture", "100000000000002", true, {true, "<html>moved</html>", ""}, true},
        {"a cut picture",
         "100000000000002",
         true,
         {true, test::pngBytes(8, 8).substr(0, 40), ""},
         true},
    };
    for (const Case& c : cases) {
        facebook.setLoggedIn(c.loggedIn);
        eng::LogCapture log;
        fetch(c.id);
        // Answering takes a request off the pending list, so each row that asks sees exactly one,
        // not those of earlier rows as well.
        EXPECT_EQ(graph.pending().size(), c.asked ? 1u : 0u) << c.what;
        if (c.asked) graph.answer(c.reply);
        EXPECT_EQ(answers, 1) << c.what;
        EXPECT_FALSE(got) << c.what;
        // The caller sees the same empty handle in every case, so the log is where a missing
        // picture leaves its trace.
        EXPECT_FALSE(log.lines().empty()) << c.what << ": said nothing";
    }
    // No row may leave a registered picture behind, not even those whose bytes arrived and failed
    // to decode.
    EXPECT_EQ(world.pictures().liveCount(), 0u);
}

}  // namespace
