// Deferred callbacks: Then adds one, Resolve runs every callback added so
// far, in the order added, and keeps them (a promise has no resolved state:
// resolving again runs them all again; one added after a resolve waits for
// the next). Before/Begin are the same for a second list.
//
// AsyncPromise resolves when an engine operation (a scene load or unload)
// completes. An operation that fails still resolves its promise, so a chain
// waiting on it goes on instead of hanging: failed() and error() tell the
// callbacks, and the failure is logged as an error naming the operation.
//
// Promises are shared: whoever holds one keeps it, and a pending
// AsyncPromise is also kept by its operation until that completes.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async_op.h"
#include "engine/event.h"
#include "engine/routine.h"

namespace app {

class Promise : public std::enable_shared_from_this<Promise> {
public:
    using Callback = std::function<void()>;

    static std::shared_ptr<Promise> create() { return std::make_shared<Promise>(); }
    virtual ~Promise() = default;

    Promise& Before(Callback callback);
    Promise& Then(Callback callback);
    void Begin();
    void Resolve();
    // A routine to start on a scene component: at the end of the current
    // frame (after drawing) it runs the callbacks present at that moment.
    // The routine keeps the promise alive while it waits.
    eng::Routine ResolveNextFrame();

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

protected:
    std::string error_;

private:
    static void run(const std::vector<Callback>& callbacks);
    static eng::Routine resolveAtEndOfFrame(std::shared_ptr<Promise> self);

    std::vector<Callback> before_;
    std::vector<Callback> resolve_;
};

class AsyncPromise : public Promise {
public:
    // `what` names the operation in the failure log ("load of scene \"hub\"").
    static std::shared_ptr<AsyncPromise> create(eng::AsyncOp operation, std::string what = {});
    ~AsyncPromise() override;

    // The operation this promise waits for.
    eng::AsyncOp Payload() const;
    void Completed(eng::AsyncOperation& operation);

private:
    std::string what_;
    // Weak while pending: the operation holds this promise through its
    // completion event, and a strong link back would keep both forever if
    // the operation never completes.
    std::weak_ptr<eng::AsyncOperation> pending_;
    eng::AsyncOp payload_;
    eng::Subscription completion_;
};

using PromisePtr = std::shared_ptr<Promise>;

}  // namespace app
