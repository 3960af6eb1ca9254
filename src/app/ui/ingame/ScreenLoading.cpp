/*
 * Shows the one-time message left by the opener, or the translated default, on the shared prompt.
 */
#include "app/ui/ingame/ScreenLoading.h"

#include "app/common/I18n.h"
#include "app/ui/TemplateRefs.h"
#include "engine/ui/label.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

void ScreenLoading::start() {
    // Copied out before the reset below, which would otherwise destroy the text.
    std::string text = Message ? *Message : I18n::GetString(kDefaultKey);
    Message.reset();
    showMessage(text);
}

void ScreenLoading::registerType() {
    pw::ScreenTypes::add<ScreenLoading>(
        "ScreenLoading", [](ScreenLoading& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "clickWall", s.clickWall);
            bindRef(ctx, f, "tray", s.trayGO);
            // The template's "loadingText" label serves as the prompt's text.
            bindRef(ctx, f, "loadingText", s.promptText);
        });
}

}  // namespace app
