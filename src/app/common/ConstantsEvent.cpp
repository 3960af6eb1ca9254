#include "app/common/ConstantsEvent.h"

#include "app/shell/Main.h"

namespace app {

void ConstantsEvent::dispatchFlow(FLOW flow) {
    eventFlow.raise(flow, Main::GameStateEnum);
}

void ConstantsEvent::dispatchPopupFlow(FLOW flow) {
    eventPopupFlow.raise(flow, Main::GameStateEnum);
}

void ConstantsEvent::resetForTests() {
    eventApplicationFocus.clear();
    eventFlow.clear();
    eventPopupFlow.clear();
    eventRunPopupFlow.clear();
    eventUpdateDisplay.clear();
    eventLoadWorldComplete.clear();
    eventActivateUnlimitedMode.clear();
    eventSetTime.clear();
    eventSetIdleGameStartTime.clear();
    eventPurchaseAction.clear();
}

}  // namespace app
