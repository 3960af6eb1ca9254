/*
 * Opens the confirm prompt through the startup fixture and checks its texts, its two actions and
 * the flow it raises to close. The message, label overrides, actions and close rule are static, so
 * a test sets them before the screen opens. Closing puts the overrides back, so that the next
 * prompt does not inherit them.
 */
#include "app/ui/ScreenPromptConfirm.h"

#include <gtest/gtest.h>

#include "app/startup/StartupFixture.h"
#include "engine/ui/label.h"

namespace {

using app::ScreenPromptConfirm;

class ScreenPromptConfirmTest : public test::StartupFixture {
protected:
    ScreenPromptConfirm* open() {
        auto* prompt = openScreen<ScreenPromptConfirm>("PromptConfirm");
        frame();
        return prompt;
    }
};

TEST_F(ScreenPromptConfirmTest, ShowsTheMessageAndOverridesAndBlocksTheInputHubWhileOpen) {
    ScreenPromptConfirm::PromptMessage = "Really?";
    ScreenPromptConfirm::OverrideConfirmText = "Update";
    auto* prompt = open();
    ASSERT_TRUE(prompt && prompt->promptText && prompt->confirmText && prompt->cancelText);
    EXPECT_EQ(prompt->promptText->text(), "Really?");
    EXPECT_EQ(prompt->confirmText->text(), "Update");
    EXPECT_FALSE(pw::InputManager::enabled);
    // Destroyed at once rather than at the end of a frame, so the input hub can be checked on the
    // next line.
    world->destroyImmediate(&prompt->gameObject());
    EXPECT_TRUE(pw::InputManager::enabled);
}

TEST_F(ScreenPromptConfirmTest, ConfirmClosesOnlyWhenAskedAndTheDefaultsComeBackAfterClose) {
    int confirmed = 0;
    int closed = 0;
    ScreenPromptConfirm::OnConfirmAction.add([&] { ++confirmed; });
    ScreenPromptConfirm::OnCloseAction.add([&] { ++closed; });
    ScreenPromptConfirm::ShouldCloseOnConfirm = false;
    ScreenPromptConfirm::OverrideCancelText = "Later";
    auto* prompt = open();
    prompt->OnConfirmClick();
    EXPECT_EQ(confirmed, 1);
    // With ShouldCloseOnConfirm off, confirming runs the action but raises no close flow.
    EXPECT_FALSE(raised(app::FLOW::PROMPT_CONFIRM_CLOSE));
    prompt->OnClickClose();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(raised(app::FLOW::PROMPT_CONFIRM_CLOSE));

    prompt->Close();
    EXPECT_TRUE(ScreenPromptConfirm::ShouldCloseOnConfirm);
    EXPECT_EQ(ScreenPromptConfirm::OverrideCancelText, "");
    // Forgets the first prompt's close flow, which would otherwise satisfy the last check.
    flows.clear();
    auto* next = open();
    next->OnConfirmClick();
    EXPECT_TRUE(raised(app::FLOW::PROMPT_CONFIRM_CLOSE));
}

}  // namespace
