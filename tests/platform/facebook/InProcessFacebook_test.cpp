/*
 * Checks the log-in, profile and token behaviour of the in-process service. With a world attached,
 * the log-in answer waits for the next frame; the tests without one read their answers straight
 * after the call. The token and the logged-in state change together, and a profile can be had only
 * while logged in.
 */
#include "platform/facebook/InProcessFacebook.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/world.h"

namespace {

using platform::FacebookLoginResult;
using platform::FacebookLoginStatus;
using platform::FacebookProfile;
using platform::InProcessFacebook;

TEST(InProcessFacebook, LogInEndsTheWayItIsToldInALaterFrame) {
    struct Case {
        FacebookLoginStatus outcome;
        bool loggedIn;
        const char* error;
    };
    const Case cases[] = {
        {FacebookLoginStatus::LoggedIn, true, ""},
        {FacebookLoginStatus::Cancelled, false, ""},
        {FacebookLoginStatus::Failed, false, "no network"},
    };
    for (const Case& c : cases) {
        // A new world and service for each row, so no log-in carries over to the next outcome.
        eng::World world;
        InProcessFacebook facebook;
        facebook.setWorld(&world);
        facebook.setLoginOutcome(c.outcome, c.error);
        std::optional<FacebookLoginResult> answer;
        facebook.logIn({"public_profile"}, [&](FacebookLoginResult r) { answer = r; });
        EXPECT_FALSE(answer);
        world.step(1.0 / 60);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, c.outcome);
        EXPECT_EQ(answer->error, c.error);
        EXPECT_EQ(facebook.isLoggedIn(), c.loggedIn);
        // A token exists exactly when the log-in succeeded; a cancelled or failed one leaves it
        // empty.
        EXPECT_EQ(!facebook.accessToken().empty(), c.loggedIn);
        EXPECT_EQ(facebook.last("logIn")->param("permissions"), "public_profile");
    }
}

// Each test identity answers with its own name; other log-ins with the
// stand-in's.
TEST(InProcessFacebook, AnIdentitysTokenAnswersWithItsOwnFirstName) {
    InProcessFacebook facebook;
    // Ties the name to this token, so it is used only while that token is the current one.
    facebook.setFirstName("fb-token-2", "Ben");
    std::optional<FacebookProfile> profile;
    facebook.setAccessToken("fb-token-2");
    facebook.logIn({"public_profile"}, [](FacebookLoginResult) {});
    facebook.fetchProfile([&](FacebookProfile p) { profile = p; });
    ASSERT_TRUE(profile && profile->ok);
    EXPECT_EQ(profile->firstName, "Ben");

    facebook.logOut();
    facebook.setAccessToken("fb-token-7");
    facebook.logIn({"public_profile"}, [](FacebookLoginResult) {});
    facebook.fetchProfile([&](FacebookProfile p) { profile = p; });
    ASSERT_TRUE(profile && profile->ok);
    // No name was set for this token, so the default answers, and the name tied to the earlier
    // token does not linger.
    EXPECT_EQ(profile->firstName, "Sam");
}

TEST(InProcessFacebook, ProfileNeedsALogInAndLogOutDropsTheToken) {
    InProcessFacebook facebook;
    std::optional<FacebookProfile> profile;
    facebook.fetchProfile([&](FacebookProfile p) { profile = p; });
    ASSERT_TRUE(profile);
    // Without a log-in the callback still runs, with ok false, so a caller is not left waiting.
    EXPECT_FALSE(profile->ok);

    // Sets the state directly, without going through logIn or its callback.
    facebook.setLoggedIn(true);
    facebook.setFirstName("Robin");
    facebook.fetchProfile([&](FacebookProfile p) { profile = p; });
    EXPECT_TRUE(profile->ok);
    EXPECT_EQ(profile->firstName, "Robin");

    facebook.logOut();
    EXPECT_FALSE(facebook.isLoggedIn());
    EXPECT_EQ(facebook.accessToken(), "");
}

TEST(InProcessFacebook, AFailedCallFailsTheLogIn) {
    InProcessFacebook facebook;
    // The recorder's failure does not escape as an exception here: logIn turns it into a Failed
    // result whose error joins service, call and reason.
    facebook.failCalls("logIn", "sdk crashed");
    std::optional<FacebookLoginResult> answer;
    facebook.logIn({}, [&](FacebookLoginResult r) { answer = r; });
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, FacebookLoginStatus::Failed);
    EXPECT_EQ(answer->error, "facebook.logIn: sdk crashed");
}

}  // namespace
