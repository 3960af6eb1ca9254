/*
 * Binds the template's "retryButton" to a handler that raises the closing flow event.
 */
#include "app/startup/ScreenNoConnection.h"

#include "app/common/ConstantsEvent.h"
#include "app/ui/TemplateRefs.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

void ScreenNoConnection::OnClickRetryLogin() {
    ConstantsEvent::dispatchFlow(FLOW::NO_CONNECTION_CLOSE);
}

void ScreenNoConnection::registerType() {
    pw::ScreenTypes::add<ScreenNoConnection>(
        "ScreenNoConnection",
        [](ScreenNoConnection& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            // The click comes after this reader has returned, so the handler keeps its own copy of
            // the pointer.
            ScreenNoConnection* self = &s;
            wireClick(ctx, f, "retryButton", [self] { self->OnClickRetryLogin(); });
        });
}

}  // namespace app
