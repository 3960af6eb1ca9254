// Main's flow queue and popup queue. Screens raise flows through the event
// hub; they wait here until the end of Main's frame step, first in first
// out. Popups wait in their own queue until the hub root releases them one
// at a time into the flow queue.
#include "app/common/ConstantsEvent.h"
#include "app/shell/Main.h"
#include "platform/attribution/Attribution.h"

namespace app {

void Main::_onFlowEvent(FLOW flow, app::GameStateEnum state) {
    if (_flowStack) _flowStack->emplace_back(flow, state);
}

void Main::_onPopupFlowEvent(FLOW flow, app::GameStateEnum state) {
    if (_popupFlowStack) _popupFlowStack->emplace_back(flow, state);
}

void Main::_onRunPopupFlowEvent() {
    if (!_popupFlowStack || _popupFlowStack->empty()) return;
    const FlowData popup = _popupFlowStack->front();
    _popupFlowStack->pop_front();
    // The state of the moment it was queued, not of now.
    ConstantsEvent::dispatchFlow(popup.Flow(), popup.GameState());
}

void Main::_runFlowStack() {
    if (!_flowStack) return;
    // Tested before every record: flows raised by a flow join this drain.
    while (!_flowStack->empty()) {
        const FlowData next = _flowStack->front();
        _flowStack->pop_front();
        _executeFlowStack(next);
    }
}

void Main::_executeFlowStack(const FlowData& data) {
    flowTable_.execute(data);
    services_.attribution->sendEvent("af_content_view",
                                     {{"af_content_id", "flow_" + flowName(data.Flow())}});
}

}  // namespace app
