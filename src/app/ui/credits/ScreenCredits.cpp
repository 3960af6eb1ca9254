/*
 * Slides the credits tray in on start and out on Close. A click on close only dispatches
 * CREDITS_CLOSE; Close does the sliding and sets closing_, after which further clicks and calls
 * return early. Without a transition manager or a tray, the screen closes at once.
 */
#include "app/ui/credits/ScreenCredits.h"

#include <nlohmann/json.hpp>

#include "app/common/ConstantsEvent.h"
#include "app/common/FLOW.h"
#include "app/common/TransitionManager.h"
#include "app/ui/TemplateRefs.h"
#include "engine/object.h"
#include "engine/world.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

void ScreenCredits::start() {
    pw::Screen::start();
    if (TransitionManager* transitions = world().service<TransitionManager>();
        transitions && trayGO)
        transitions->TransitionScreenIntoViewFromDirection(trayGO, TransitionDir::Down, nullptr,
                                                           true);
}

void ScreenCredits::OnClickClose() {
    // Clicks on a tray already on its way out change nothing.
    if (closing_) return;
    pw::Screen::OnClickClose();
    ConstantsEvent::dispatchFlow(FLOW::CREDITS_CLOSE);
}

void ScreenCredits::Close() {
    if (closing_) return;
    closing_ = true;
    TransitionManager* transitions = world().service<TransitionManager>();
    if (!transitions || !trayGO) {
        pw::Screen::Close();
        return;
    }
    // The slide may end after the screen is gone, so its callback holds a reference that it
    // checks.
    eng::Ref<ScreenCredits> self(this);
    transitions->TransitionScreenInDirection(
        trayGO, TransitionDir::Down,
        [self] {
            // Calls the base step by name, since this class's own Close would return at closing_.
            if (ScreenCredits* screen = self.get()) screen->pw::Screen::Close();
        },
        true);
}

void ScreenCredits::registerType() {
    pw::ScreenTypes::add<ScreenCredits>(
        "ScreenCredits", [](ScreenCredits& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "tray", s.trayGO);
            ScreenCredits* self = &s;
            wireClick(ctx, f, "closeButton", [self] { self->OnClickClose(); });
        });
}

}  // namespace app
