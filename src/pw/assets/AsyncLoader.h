// One scene load or unload started through the asset manager: it forwards
// the engine operation's progress and runs the completion callback from the
// manager's sweep once the operation is done. Without an operation (a scene
// that could not be started) it counts as done at once.
#pragma once

#include <functional>

#include "engine/async_op.h"

namespace pw {

class AsyncLoader {
public:
    AsyncLoader(eng::AsyncOp operation, std::function<void()> complete)
        : _operation(std::move(operation)), _completeAction(std::move(complete)) {}

    float progress() const { return _operation ? _operation->progress() : 1.0f; }
    bool isDone() const { return !_operation || _operation->isDone(); }
    const eng::AsyncOp& operation() const { return _operation; }

    // When the operation is done: doDelete, then the callback if one is set.
    void update();

    bool doDelete = false;

private:
    eng::AsyncOp _operation;
    std::function<void()> _completeAction;
};

}  // namespace pw
