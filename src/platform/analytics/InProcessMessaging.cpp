/*
 * Keeps token and message handlers and hands them what the deliver methods pass in, on the
 * delivering thread. Permission and topic requests instead copy their preset outcome and report it
 * through finish, on a worker thread. mutex_ covers the handler lists and both outcomes, and is
 * released before any callback runs.
 */
#include "platform/analytics/InProcessMessaging.h"

#include <exception>
#include <thread>

namespace platform {

void InProcessMessaging::addTokenReceived(std::function<void(const std::string&)> handler) {
    record("addTokenReceived");
    std::lock_guard lock(mutex_);
    tokenHandlers_.push_back(std::move(handler));
}

void InProcessMessaging::addMessageReceived(std::function<void(const std::string&)> handler) {
    record("addMessageReceived");
    std::lock_guard lock(mutex_);
    messageHandlers_.push_back(std::move(handler));
}

void InProcessMessaging::subscribe(const std::string& topic, TaskDone done) {
    record("subscribe", {{"topic", topic}});
    TaskResult result;
    {
        // Copied out in its own scope: a done callback that calls setSubscribeOutcome would
        // otherwise block on the mutex while this thread waits in join.
        std::lock_guard lock(mutex_);
        result = subscribeOutcome_;
    }
    finish(done, result);
}

void InProcessMessaging::requestPermission(TaskDone done) {
    record("requestPermission");
    TaskResult result;
    {
        std::lock_guard lock(mutex_);
        result = permissionOutcome_;
    }
    finish(done, result);
}

void InProcessMessaging::setSubscribeOutcome(TaskResult result) {
    std::lock_guard lock(mutex_);
    subscribeOutcome_ = std::move(result);
}

void InProcessMessaging::setPermissionOutcome(TaskResult result) {
    std::lock_guard lock(mutex_);
    permissionOutcome_ = std::move(result);
}

void InProcessMessaging::deliverToken(const std::string& token) {
    std::vector<std::function<void(const std::string&)>> handlers;
    {
        std::lock_guard lock(mutex_);
        // Handlers run from a copy, so one may register another; the newcomer first hears the next
        // delivery.
        handlers = tokenHandlers_;
    }
    for (auto& h : handlers)
        h(token);
}

void InProcessMessaging::deliverMessage(const std::string& from) {
    std::vector<std::function<void(const std::string&)>> handlers;
    {
        std::lock_guard lock(mutex_);
        handlers = messageHandlers_;
    }
    for (auto& h : handlers)
        h(from);
}

void InProcessMessaging::finish(const TaskDone& done, const TaskResult& result) {
    if (!done) return;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            done(result);
        } catch (...) {
            failure = std::current_exception();
        }
    });
    worker.join();
    // Rethrown on the calling thread, since an exception leaving the worker would end the process.
    if (failure) std::rethrow_exception(failure);
}

}  // namespace platform
