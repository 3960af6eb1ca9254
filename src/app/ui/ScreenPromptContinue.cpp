/*
 * Shows one message with one button. The statics are read once in start, so later changes to the
 * texts do not reach an open prompt, and a click runs the stored action before the close flow is
 * dispatched.
 */
#include "app/ui/ScreenPromptContinue.h"

#include <utility>

#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/ui/TemplateRefs.h"
#include "engine/ui/label.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

void ScreenPromptContinue::start() {
    showMessage(PromptMessage);
    // ButtonText is a key and is looked up here, whereas PromptMessage is shown exactly as given.
    setCaption(buttonText, I18n::GetString(ButtonText));
}

void ScreenPromptContinue::OnClickClose() {
    pw::Screen::OnClickClose();
    // Cleared before it runs: it may open the next prompt with its own action.
    if (auto action = std::exchange(OnContinueAction, nullptr)) action();
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_CONTINUE_CLOSE);
}

void ScreenPromptContinue::registerType() {
    pw::ScreenTypes::add<ScreenPromptContinue>(
        "ScreenPromptContinue",
        [](ScreenPromptContinue& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "clickWall", s.clickWall);
            bindRef(ctx, f, "tray", s.trayGO);
            bindRef(ctx, f, "promptText", s.promptText);
            bindRef(ctx, f, "buttonText", s.buttonText);
            ScreenPromptContinue* self = &s;
            wireClick(ctx, f, "button", [self] { self->OnClickClose(); });
        });
}

void ScreenPromptContinue::resetForTests() {
    // PromptMessage is a reference, so this empties ContinuePrompt::Message itself.
    PromptMessage.clear();
    ButtonText = "prompt_continue";
    OnContinueAction = nullptr;
}

}  // namespace app
