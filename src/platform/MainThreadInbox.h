// Answers from network threads, handed to the main thread: any thread
// posts, the main thread runs them in order, once per frame of the world it
// is attached to (or when drain is called). Only the queue is shared; one
// mutex guards it and an answer runs with it released.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace eng {
class World;
}

namespace platform {

class MainThreadInbox {
public:
    using Answer = std::function<void()>;

    // Any thread.
    void post(Answer answer);
    // Main thread: runs what has been posted so far; returns how many ran.
    std::size_t drain();
    // Drains in the async step of every frame of `world` from now on.
    void attach(eng::World& world);
    // The posting function the network clients take.
    std::function<void(Answer)> poster();

private:
    struct Queue {
        std::mutex mutex;
        std::deque<Answer> answers;
    };
    static std::size_t drain(Queue& queue);
    std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
};

}  // namespace platform
