/*
 * Drives the yes / no prompt from static settings that openers fill in before it starts. A button
 * raises its event first and then dispatches the close flow, while Close announces itself,
 * animates out and resets the settings meant for one use.
 */
#include "app/ui/ScreenPromptConfirm.h"

#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/ui/TemplateRefs.h"
#include "engine/ui/label.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

void ScreenPromptConfirm::start() {
    showMessage(PromptMessage);
    // An empty override leaves the caption the label already has.
    if (!OverrideConfirmText.empty()) setCaption(confirmText, OverrideConfirmText);
    if (!OverrideCancelText.empty()) setCaption(cancelText, OverrideCancelText);
}

void ScreenPromptConfirm::OnConfirmClick() {
    OnConfirmAction.raise();
    // Read after the handlers have run, so a handler can still clear the flag to keep the prompt
    // open, or set it to close.
    if (ShouldCloseOnConfirm) ConstantsEvent::dispatchFlow(FLOW::PROMPT_CONFIRM_CLOSE);
}

void ScreenPromptConfirm::OnClickClose() {
    pw::Screen::OnClickClose();
    OnCloseAction.raise();
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_CONFIRM_CLOSE);
}

void ScreenPromptConfirm::Close() {
    // Raised before the animation begins, so listeners hear of the closing while the prompt still
    // exists.
    Closing.raise();
    // The reset waits for the way out to end, so the captions do not change while the tray is
    // still leaving. PromptMessage and the handlers on the two action events are left as they are.
    closeAnimated([this] {
        OverrideConfirmText.clear();
        OverrideCancelText.clear();
        ShouldCloseOnConfirm = true;
        setCaption(confirmText, I18n::GetString("prompt_confirm"));
        setCaption(cancelText, I18n::GetString("prompt_cancel"));
    });
}

void ScreenPromptConfirm::registerType() {
    pw::ScreenTypes::add<ScreenPromptConfirm>(
        "ScreenPromptConfirm",
        [](ScreenPromptConfirm& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "clickWall", s.clickWall);
            bindRef(ctx, f, "tray", s.trayGO);
            bindRef(ctx, f, "promptText", s.promptText);
            bindRef(ctx, f, "confirmText", s.confirmText);
            bindRef(ctx, f, "cancelText", s.cancelText);
            ScreenPromptConfirm* self = &s;
            wireClick(ctx, f, "confirmButton", [self] { self->OnConfirmClick(); });
            wireClick(ctx, f, "cancelButton", [self] { self->OnClickClose(); });
        });
}

// Goes further than the reset in Close: it also drops the message and all handlers, which are
// static and would carry over into the next test.
void ScreenPromptConfirm::resetForTests() {
    PromptMessage.clear();
    OverrideConfirmText.clear();
    OverrideCancelText.clear();
    ShouldCloseOnConfirm = true;
    OnConfirmAction.clear();
    OnCloseAction.clear();
    Closing.clear();
}

}  // namespace app
