/*
 * Runs the opener's callback for each answer to the leave-the-app question. The message and both
 * callbacks are static, so they are shared by all instances and stay set after closing; an opener
 * should set all three, or it inherits those of the previous one.
 */
#include "app/ui/prompts/ScreenPromptCloseApp.h"

#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/ui/TemplateRefs.h"
#include "engine/ui/label.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

void ScreenPromptCloseApp::OnClickCloseApp() {
    // Calling an empty std::function throws, so an action that was not set is skipped.
    if (OnCloseAppAction) OnCloseAppAction();
}

void ScreenPromptCloseApp::OnClickClose() {
    pw::Screen::OnClickClose();
    // The opener's action runs before the close flow is requested.
    if (OnCancelAction) OnCancelAction();
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_CLOSE_APP_CLOSE);
}

void ScreenPromptCloseApp::Close() {
    // Puts the default captions back through the closing callback, so texts changed by one opener
    // do not carry over to the next.
    closeAnimated([this] {
        setCaption(closeAppText, I18n::GetString("prompt_close_app"));
        setCaption(cancelText, I18n::GetString("prompt_cancel"));
    });
}

void ScreenPromptCloseApp::registerType() {
    pw::ScreenTypes::add<ScreenPromptCloseApp>(
        "ScreenPromptCloseApp",
        [](ScreenPromptCloseApp& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "clickWall", s.clickWall);
            bindRef(ctx, f, "tray", s.trayGO);
            bindRef(ctx, f, "promptText", s.promptText);
            bindRef(ctx, f, "closeAppText", s.closeAppText);
            bindRef(ctx, f, "cancelText", s.cancelText);
            auto* self = &s;
            wireClick(ctx, f, "closeAppButton", [self] { self->OnClickCloseApp(); });
            wireClick(ctx, f, "cancelButton", [self] { self->OnClickClose(); });
        });
}

void ScreenPromptCloseApp::resetForTests() {
    PromptMessage.clear();
    OnCloseAppAction = nullptr;
    OnCancelAction = nullptr;
}

}  // namespace app
