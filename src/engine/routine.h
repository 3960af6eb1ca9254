// Resumable per-frame routines (C++20 coroutines) owned by a component.
//
//   eng::Routine blink(Image* img) {
//       for (;;) { img->setEnabled(!img->enabled()); co_await eng::waitSeconds(0.5f); }
//   }
//   component->startRoutine(blink(img));
//
// The first step runs synchronously inside startRoutine. Waits:
//   co_await nextFrame()            resume in the next frame's routine phase
//   co_await waitSeconds(t)         game time: first frame after t has passed, never the same frame
//   (t = 0 too) co_await waitSecondsRealtime(t) the same on unscaled time co_await endOfFrame()
//   this frame, after drawing co_await waitUntil(pred)        checked in each routine phase from
//   the next frame on co_await waitWhile(pred) co_await otherHandle            until that routine
//   ends (resumes right after it ends) co_await someRoutine()          starts it on the same owner,
//   then waits for it co_await asyncOp                until the operation completes
// A routine stops when it returns, when stopped, when its owner is destroyed
// or when the owner's object is deactivated.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async_op.h"
#include "engine/subscriptions.h"

namespace eng {

class Component;
class World;
struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(h_); }

    // Awaiting a routine value starts it as a child and waits for it.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    Handle h_;
};

enum class WaitKind {
    None,
    NextFrame,
    GameTime,
    RealTime,
    EndOfFrame,
    Until,
    While,
    Routine,
    Async
};

struct RoutineState {
    Routine::Handle handle;
    Component* owner = nullptr;
    World* world = nullptr;
    std::uint64_t seq = 0;
    bool done = false;
    bool stopped = false;
    bool running = false;
    WaitKind wait = WaitKind::None;
    std::int64_t minFrame = 0;  // earliest frame to resume in
    double until = 0;
    std::function<bool()> predicate;
    std::shared_ptr<RoutineState> waitingOn;
    AsyncOp op;
    std::weak_ptr<RoutineState> self;
    std::vector<std::shared_ptr<RoutineState>> waiters;  // resumed when this one ends
    Subscriptions opWaits;  // on the completion of each operation awaited

    bool finished() const { return done || stopped; }
};

// Shared handle to a running routine; empty when none was started.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool running() const { return state_ && !state_->finished(); }
    explicit operator bool() const { return static_cast<bool>(state_); }
    const std::shared_ptr<RoutineState>& state() const { return state_; }
    bool operator==(const RoutineHandle& o) const { return state_ == o.state_; }

    struct Awaiter {
        std::shared_ptr<RoutineState> target;
        bool await_ready() const { return !target || target->finished(); }
        void await_suspend(Routine::Handle h);
        void await_resume() const {}
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

private:
    std::shared_ptr<RoutineState> state_;
};

struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> predicate;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const {}
};

struct AsyncAwaiter {
    AsyncOp op;
    bool await_ready() const { return !op || op->isDone(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const {}
};

struct Routine::ChildAwaiter {
    Routine child;
    std::shared_ptr<RoutineState> started;
    bool await_ready() const { return false; }
    bool await_suspend(Routine::Handle h);  // false: child already ended, go on
    void await_resume() const {}
};

inline WaitAwaiter nextFrame() {
    return {WaitKind::NextFrame, 0, {}};
}
inline WaitAwaiter waitSeconds(double s) {
    return {WaitKind::GameTime, s, {}};
}
inline WaitAwaiter waitSecondsRealtime(double s) {
    return {WaitKind::RealTime, s, {}};
}
inline WaitAwaiter endOfFrame() {
    return {WaitKind::EndOfFrame, 0, {}};
}
inline WaitAwaiter waitUntil(std::function<bool()> p) {
    return {WaitKind::Until, 0, std::move(p)};
}
inline WaitAwaiter waitWhile(std::function<bool()> p) {
    return {WaitKind::While, 0, std::move(p)};
}
inline AsyncAwaiter operator co_await(const AsyncOp& op) {
    return AsyncAwaiter{op};
}
inline AsyncAwaiter wait(const AsyncOp& op) {
    return AsyncAwaiter{op};
}

}  // namespace eng
