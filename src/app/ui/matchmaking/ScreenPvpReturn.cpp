/*
 * Both screens wait for a back click, raise MAIN_HUB_OPEN and ignore further clicks. The close
 * action declared in the header takes the same path, so the two controls share one guard.
 */
#include "app/ui/matchmaking/ScreenPvpReturn.h"

#include "app/common/ConstantsEvent.h"
#include "app/ui/TemplateRefs.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

// left_ is set before the flow is raised and never cleared, so a double click or a back followed
// by a close opens the hub once.
void ScreenPvpConnectFail::OnClickBack() {
    if (left_) return;
    left_ = true;
    PlayButtonClickSFX();
    ConstantsEvent::dispatchFlow(FLOW::MAIN_HUB_OPEN);
}

void ScreenPvpDisconnect::OnClickBack() {
    if (left_) return;
    left_ = true;
    PlayButtonClickSFX();
    ConstantsEvent::dispatchFlow(FLOW::MAIN_HUB_OPEN);
}

void ScreenPvpConnectFail::registerType() {
    pw::ScreenTypes::add<ScreenPvpConnectFail>(
        "ScreenPvpConnectFail",
        [](ScreenPvpConnectFail& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            ScreenPvpConnectFail* self = &s;
            wireClick(ctx, f, "backButton", [self] { self->OnClickBack(); });
        });
}

void ScreenPvpDisconnect::registerType() {
    pw::ScreenTypes::add<ScreenPvpDisconnect>(
        "ScreenPvpDisconnect",
        [](ScreenPvpDisconnect& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            ScreenPvpDisconnect* self = &s;
            wireClick(ctx, f, "backButton", [self] { self->OnClickBack(); });
        });
}

}  // namespace app
