// What performing one flow does: the per-flow chain of screen, scene and
// switch changes. Each handled flow runs the handler registered for it (none
// yet means nothing changes); the three retired values (UPGRADE_MAIN_HUB,
// FACEBOOK_LOGIN_OPEN, FACEBOOK_LOGIN_CLOSE) and values outside the
// enumeration only log "Unhandled flow event " and the flow's name or number.
// The chains themselves are in FlowScreenTable.cpp, FlowHubChains.cpp and
// FlowMatchChains.cpp.
// The per-flow attribution event is sent by the queue, after this.
#pragma once

#include <array>
#include <functional>

#include "app/common/FLOW.h"
#include "app/shell/FlowData.h"

namespace app {

class Main;

class FlowTable {
public:
    using Handler = std::function<void(const FlowData&)>;

    // Starts with every flow's chain installed.
    explicit FlowTable(Main& main);

    // A failure inside a handler propagates to the caller.
    void execute(const FlowData& data) const;

    // Replaces the flow's handler. Retired or out-of-range flows cannot have
    // one (logged as an error).
    void setHandler(FLOW flow, Handler handler);
    bool hasHandler(FLOW flow) const;

    static bool isHandled(FLOW flow);
    Main& main() const { return main_; }

private:
    Main& main_;
    std::array<Handler, kFlowCount> handlers_{};
};

}  // namespace app
