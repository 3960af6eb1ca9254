// One queued flow: what to perform and the kind of scene that was current
// when it was raised (screens opened by it remember that state). A small
// value, fixed at construction.
#pragma once

#include "app/common/FLOW.h"
#include "app/common/GameStateEnum.h"

namespace app {

class FlowData {
public:
    constexpr FlowData(app::FLOW flow, app::GameStateEnum state) : flow_(flow), state_(state) {}

    constexpr app::FLOW Flow() const { return flow_; }
    constexpr app::GameStateEnum GameState() const { return state_; }
    constexpr bool operator==(const FlowData&) const = default;

private:
    app::FLOW flow_;
    app::GameStateEnum state_;
};

}  // namespace app
