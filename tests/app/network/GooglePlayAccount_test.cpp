#include "app/network/GooglePlayAccount.h"

#include <gtest/gtest.h>

#include "app/startup/StartupFixture.h"

namespace {

using app::GooglePlayAccount;

class GooglePlayAccountTest : public test::StartupFixture {
protected:
    GooglePlayAccountTest() {
        services.setWorld(nullptr);
        GooglePlayAccount::LoggedIn.add([this](const std::string& t) { tokens.push_back(t); });
        GooglePlayAccount::Error.add([this](const std::string& m) { errors.push_back(m); });
    }
    std::vector<std::string> tokens;
    std::vector<std::string> errors;
};

TEST_F(GooglePlayAccountTest, ASignInRaisesTheIdTokenAndKeepsTheName) {
    services.googlePlayGames.setUserName("Alex");
    GooglePlayAccount::Login();
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_FALSE(tokens[0].empty());
    EXPECT_EQ(GooglePlayAccount::IdToken(), tokens[0]);
    EXPECT_EQ(GooglePlayAccount::UserName(), "Alex");
}

TEST_F(GooglePlayAccountTest, AFailedSignInRaisesTheMessage) {
    services.googlePlayGames.setSignInError("SIGN_IN_REQUIRED");
    GooglePlayAccount::Login();
    EXPECT_TRUE(tokens.empty());
    EXPECT_EQ(errors, (std::vector<std::string>{"SIGN_IN_REQUIRED"}));

    std::optional<platform::AuthResult> answer;
    GooglePlayAccount::AuthenticateAsync(services.gameServer,
                                         [&](platform::AuthResult r) { answer = r; });
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->ok);
    EXPECT_FALSE(services.gameServer.called("authenticate"));
}

TEST_F(GooglePlayAccountTest, InitializeSwitchesTheSignInOnOnlyWithPlayServices) {
    platform::InProcessGooglePlayGames none;
    none.setPlayServicesAvailable(false);
    GooglePlayAccount::Initialize(none);
    EXPECT_FALSE(none.called("activate"));
    GooglePlayAccount::Login();
    EXPECT_EQ(errors.size(), 1u);  // sign-in is not activated there
}

}  // namespace
