/*
 * Maps each flow value to a handler in an array indexed by that value. The constructor fills it
 * through the install functions. execute, setHandler and hasHandler ask isHandled before they
 * index, so a retired or out-of-range value does not reach the array.
 */
#include "app/shell/FlowTable.h"

#include <cstddef>

#include "app/shell/FlowChains.h"
#include "engine/log.h"

namespace app {

FlowTable::FlowTable(Main& main) : main_(main) {
    installScreenFlows(*this);
    installHubChains(*this);
    installMatchChains(*this);
}

bool FlowTable::isHandled(FLOW flow) {
    // Has to come before the switch: default answers true, so an out-of-range value would
    // otherwise count as handled and index past handlers_.
    if (!isFlowValue(flow)) return false;
    switch (flow) {
        case FLOW::UPGRADE_MAIN_HUB:
        case FLOW::FACEBOOK_LOGIN_OPEN:
        case FLOW::FACEBOOK_LOGIN_CLOSE:
            return false;
        default:
            return true;
    }
}

void FlowTable::execute(const FlowData& data) const {
    if (!isHandled(data.Flow())) {
        eng::Log::warning("Unhandled flow event " + flowName(data.Flow()));
        return;
    }
    const Handler& handler = handlers_[static_cast<std::size_t>(data.Flow())];
    if (handler) handler(data);
}

void FlowTable::setHandler(FLOW flow, Handler handler) {
    if (!isHandled(flow)) {
        eng::Log::error("[FlowTable](setHandler) " + flowName(flow) + " has no action");
        return;
    }
    handlers_[static_cast<std::size_t>(flow)] = std::move(handler);
}

bool FlowTable::hasHandler(FLOW flow) const {
    return isHandled(flow) && static_cast<bool>(handlers_[static_cast<std::size_t>(flow)]);
}

}  // namespace app
