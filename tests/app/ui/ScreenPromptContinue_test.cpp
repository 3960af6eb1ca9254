/*
 * Checks that the continue prompt shows its static message, and that closing it runs its static
 * action, raises the close flow and uses the action up.
 */
#include "app/ui/ScreenPromptContinue.h"

#include <gtest/gtest.h>

#include "app/startup/StartupFixture.h"
#include "engine/ui/label.h"

namespace {

using app::ScreenPromptContinue;

class ScreenPromptContinueTest : public test::StartupFixture {
protected:
    ScreenPromptContinue* open() {
        auto* prompt = openScreen<ScreenPromptContinue>("PromptContinue");
        frame();
        return prompt;
    }
};

TEST_F(ScreenPromptContinueTest, ShowsTheMessageAndRunsItsActionOnce) {
    ScreenPromptContinue::PromptMessage = "Login failed";
    int runs = 0;
    ScreenPromptContinue::OnContinueAction = [&] { ++runs; };
    auto* prompt = open();
    ASSERT_TRUE(prompt && prompt->promptText);
    EXPECT_EQ(prompt->promptText->text(), "Login failed");
    prompt->OnClickClose();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(raised(app::FLOW::PROMPT_CONTINUE_CLOSE));
    world->destroyImmediate(&prompt->gameObject());

    auto* second = open();  // opened without an action
    second->OnClickClose();
    // The action was never set again, so a count still at 1 shows that the first close dropped it.
    EXPECT_EQ(runs, 1);
}

}  // namespace
