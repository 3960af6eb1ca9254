#include "app/network/FacebookAccount.h"

#include <gtest/gtest.h>

#include "app/startup/StartupFixture.h"

namespace {

using app::FacebookAccount;

class FacebookAccountTest : public test::StartupFixture {
protected:
    FacebookAccountTest() {
        services.setWorld(nullptr);
        FacebookAccount::LoggedIn.add([this] { outcomes.push_back("in"); });
        FacebookAccount::Cancelled.add([this] { outcomes.push_back("cancelled"); });
        FacebookAccount::Error.add([this](const std::string& m) { outcomes.push_back(m); });
    }
    std::vector<std::string> outcomes;
};

TEST_F(FacebookAccountTest, LoginRaisesOneOutcome) {
    services.facebook.setLoginOutcome(platform::FacebookLoginStatus::Cancelled);
    FacebookAccount::Login();
    services.facebook.setLoginOutcome(platform::FacebookLoginStatus::Failed, "denied");
    FacebookAccount::Login();
    services.facebook.setFirstName("Robin");
    services.facebook.setLoginOutcome(platform::FacebookLoginStatus::LoggedIn);
    FacebookAccount::Login();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"cancelled", "denied", "in"}));
    EXPECT_TRUE(FacebookAccount::IsLoggedIn());
    EXPECT_EQ(FacebookAccount::PlayerName, "Robin");
}

TEST_F(FacebookAccountTest, AlreadyLoggedInRaisesLoggedInAtOnceWithoutAskingAgain) {
    services.facebook.setLoggedIn(true);
    FacebookAccount::Login();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"in"}));
    EXPECT_FALSE(services.facebook.called("logIn"));
    EXPECT_TRUE(services.facebook.called("fetchProfile"));
}

TEST_F(FacebookAccountTest, WithoutTheSdkEveryLoginFails) {
    app::FacebookSDK::resetForTests();
    FacebookAccount::Login();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(FacebookAccount::IsLoggedIn());
    FacebookAccount::UpdateUserNameAndImage(false);
    EXPECT_EQ(FacebookAccount::PlayerName, "");
}

}  // namespace
