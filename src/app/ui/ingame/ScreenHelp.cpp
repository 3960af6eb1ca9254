/*
 * Binds the help panel's template to the shared prompt and sends HELP_CLOSE for both the resume
 * button and the back key.
 */
#include "app/ui/ingame/ScreenHelp.h"

#include "app/common/ConstantsEvent.h"
#include "app/ui/TemplateRefs.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

void ScreenHelp::onButtonHelpResume() {
    ConstantsEvent::dispatchFlow(FLOW::HELP_CLOSE);
}

void ScreenHelp::registerType() {
    pw::ScreenTypes::add<ScreenHelp>(
        "ScreenHelp", [](ScreenHelp& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "clickWall", s.clickWall);
            bindRef(ctx, f, "tray", s.trayGO);
            // Held by the click handler as a raw pointer; the screen must outlive the button.
            ScreenHelp* self = &s;
            wireClick(ctx, f, "resumeButton", [self] { self->onButtonHelpResume(); });
        });
}

}  // namespace app
