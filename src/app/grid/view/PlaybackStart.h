// How a playback start handler is attached to a component action.
#pragma once

#include <memory>

#include "app/grid/CellComponentAction.h"
#include "engine/object.h"

namespace app {

// The closure holds a weak link to its own action (the action owns the
// closure) and the view's liveness: a board torn down mid-move starts
// nothing. body gets the action, kept alive for the routine.
template <class Body>
void OnPlaybackStart(const eng::Object& view, CellComponentAction& action, Body body) {
    action.AddStart([weak = std::weak_ptr<CellComponentAction>(action.shared_from_this()),
                     alive = view.aliveToken(), body = std::move(body)] {
        auto self = weak.lock();
        if (self && *alive) body(self);
    });
}

}  // namespace app
