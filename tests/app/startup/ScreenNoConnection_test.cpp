/*
 * Checks that a click on the retry button raises exactly one flow, NO_CONNECTION_CLOSE, so the
 * screen only reports its closing and opens nothing else itself.
 */
#include "app/startup/ScreenNoConnection.h"

#include <gtest/gtest.h>

#include "app/startup/StartupFixture.h"
#include "engine/ui/button.h"

namespace {

class ScreenNoConnectionTest : public test::StartupFixture {};

TEST_F(ScreenNoConnectionTest, RetryGoesBackToTheStartUpScreen) {
    auto* screen = openScreen<app::ScreenNoConnection>("NoConnection");
    ASSERT_TRUE(screen);
    eng::GameObject* retry = screen->gameObject().findChild("RetryButton");
    ASSERT_TRUE(retry);
    retry->getComponent<eng::Button>()->onClick.raise();
    ASSERT_EQ(flows.size(), 1u);
    EXPECT_EQ(flows[0].flow, app::FLOW::NO_CONNECTION_CLOSE);
}

}  // namespace
