#include "app/common/Promise.h"

#include "engine/log.h"

namespace app {

Promise& Promise::Before(Callback callback) {
    before_.push_back(std::move(callback));
    return *this;
}

Promise& Promise::Then(Callback callback) {
    resolve_.push_back(std::move(callback));
    return *this;
}

void Promise::run(const std::vector<Callback>& callbacks) {
    // A copy: callbacks added while these run wait for the next resolve.
    const std::vector<Callback> present = callbacks;
    for (const Callback& callback : present)
        if (callback) callback();
}

void Promise::Begin() {
    auto keep = weak_from_this().lock();  // a callback may drop the last holder
    run(before_);
}

void Promise::Resolve() {
    auto keep = weak_from_this().lock();
    run(resolve_);
}

eng::Routine Promise::ResolveNextFrame() {
    return resolveAtEndOfFrame(shared_from_this());
}

eng::Routine Promise::resolveAtEndOfFrame(std::shared_ptr<Promise> self) {
    co_await eng::endOfFrame();
    self->Resolve();
}

std::shared_ptr<AsyncPromise> AsyncPromise::create(eng::AsyncOp operation, std::string what) {
    auto promise = std::make_shared<AsyncPromise>();
    promise->what_ = what.empty() ? "engine operation" : std::move(what);
    if (!operation) {
        promise->error_ = "no operation was started";
        eng::Log::error("[AsyncPromise] The " + promise->what_ + " has no operation to wait for");
        return promise;
    }
    promise->pending_ = operation;
    if (operation->isDone()) {
        // Nothing would raise the event again; settle now.
        promise->Completed(*operation);
        return promise;
    }
    // The operation holds the promise until it completes.
    promise->completion_ = operation->completed.subscribe(
        [promise](eng::AsyncOperation& op) { promise->Completed(op); });
    return promise;
}

AsyncPromise::~AsyncPromise() = default;

eng::AsyncOp AsyncPromise::Payload() const {
    return payload_ ? payload_ : pending_.lock();
}

void AsyncPromise::Completed(eng::AsyncOperation& operation) {
    if (eng::AsyncOp op = pending_.lock()) {
        payload_ = op;
        // Drop the operation's hold on this promise; the raise in progress
        // keeps its own copy of the handler until it returns.
        completion_.reset();
    }
    if (operation.failed()) {
        error_ = operation.error();
        eng::Log::error("[AsyncPromise] The " + what_ + " failed (" + error_ +
                        "); resolving so that the chain goes on");
    }
    Resolve();
}

}  // namespace app
