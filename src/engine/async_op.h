// An engine operation that finishes in a later frame (scene load, package
// load). Completion is raised once, on the main thread, by the world.
#pragma once

#include <memory>
#include <string>

#include "engine/event.h"

namespace eng {

class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // Set when the operation could not be carried out; it still completes.
    const std::string& error() const { return error_; }
    bool failed() const { return !error_.empty(); }

    // Raised once when the operation completes. A handler added after
    // completion is not called.
    Event<AsyncOperation&> completed;

    void setProgress(float p) { progress_ = p; }
    void complete(std::string error = {}) {
        if (done_) return;
        error_ = std::move(error);
        progress_ = 1.0f;
        done_ = true;
        completed.raise(*this);
    }

private:
    float progress_ = 0;
    bool done_ = false;
    std::string error_;
};

using AsyncOp = std::shared_ptr<AsyncOperation>;

}  // namespace eng
