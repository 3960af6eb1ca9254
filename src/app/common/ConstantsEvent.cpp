/*
 * Raises flow and popup requests stamped with the scene kind at the moment of the call, and clears
 * the hub's events for tests.
 */
#include "app/common/ConstantsEvent.h"

#include "app/common/AppState.h"

namespace app {

void ConstantsEvent::dispatchFlow(FLOW flow) {
    eventFlow.raise(flow, AppState::GameStateEnum);
}

void ConstantsEvent::dispatchPopupFlow(FLOW flow) {
    eventPopupFlow.raise(flow, AppState::GameStateEnum);
}

// Lists the events by hand, so a new event needs its own line here.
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
