/*
 * Exercises the in-process games sign-in: when its answer arrives, what it carries and what makes
 * it fail. With a world set, the answer waits for a step; without one it comes inside the call.
 * Activation has to come before signing in, and its first flag decides whether an id token is
 * handed out.
 */
#include "platform/googleplay/InProcessGooglePlayGames.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/world.h"

namespace {

using platform::GamesSignInResult;
using platform::InProcessGooglePlayGames;

// Works only for games without a world. The callback writes to a local by reference, so an answer
// arriving after the return would hit a dead variable.
std::optional<GamesSignInResult> signIn(InProcessGooglePlayGames& games) {
    std::optional<GamesSignInResult> answer;
    games.signIn([&](GamesSignInResult r) { answer = r; });
    return answer;
}

TEST(InProcessGooglePlayGames, SignsInOnceActivatedWithTheIdTokenAskedFor) {
    eng::World world;
    InProcessGooglePlayGames games;
    games.setWorld(&world);
    games.setUserName("Alex");
    games.activate({true, false});
    std::optional<GamesSignInResult> answer;
    games.signIn([&](GamesSignInResult r) { answer = r; });
    // The world has not stepped yet, so nothing may have been answered.
    EXPECT_FALSE(answer);
    world.step(1.0 / 60);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->ok);
    EXPECT_EQ(answer->userName, "Alex");
    EXPECT_FALSE(answer->idToken.empty());

    InProcessGooglePlayGames noToken;
    noToken.activate({false, false});
    auto plain = signIn(noToken);
    ASSERT_TRUE(plain && plain->ok);
    // Without the token flag the sign-in still succeeds, just with an empty token.
    EXPECT_EQ(plain->idToken, "");
}

TEST(InProcessGooglePlayGames, SignInFailsWithoutServicesActivationOrWhenTold) {
    struct Case {
        const char* name;
        bool available;
        bool activate;
        const char* error;  // set with setSignInError, or empty
    };
    const Case cases[] = {
        {"no play services", false, true, ""},
        {"not activated", true, false, ""},
        {"told to fail", true, true, "SIGN_IN_REQUIRED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InProcessGooglePlayGames games;
        games.setPlayServicesAvailable(c.available);
        if (c.activate) games.activate({true, false});
        // The first two cases pass an empty error here and must still fail with a message of their
        // own.
        games.setSignInError(c.error);
        auto answer = signIn(games);
        ASSERT_TRUE(answer);
        EXPECT_FALSE(answer->ok);
        EXPECT_FALSE(answer->error.empty());
        EXPECT_EQ(answer->idToken, "");
    }
}

}  // namespace
