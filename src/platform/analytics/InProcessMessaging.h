// Push messaging without a server. Tasks finish with the outcome they were
// given (completed unless told otherwise), on a worker thread that the call
// waits for; tests deliver tokens and messages by hand.
#pragma once

#include <mutex>
#include <vector>

#include "platform/CallRecorder.h"
#include "platform/analytics/Messaging.h"

namespace platform {

class InProcessMessaging : public Messaging, public CallRecorder {
public:
    InProcessMessaging() : CallRecorder("messaging") {}

    void addTokenReceived(std::function<void(const std::string& token)> handler) override;
    void addMessageReceived(std::function<void(const std::string& from)> handler) override;
    void subscribe(const std::string& topic, TaskDone done) override;
    void requestPermission(TaskDone done) override;

    void setSubscribeOutcome(TaskResult result);
    void setPermissionOutcome(TaskResult result);
    void deliverToken(const std::string& token);
    void deliverMessage(const std::string& from);

private:
    void finish(const TaskDone& done, const TaskResult& result);

    mutable std::mutex mutex_;
    TaskResult subscribeOutcome_;
    TaskResult permissionOutcome_;
    std::vector<std::function<void(const std::string&)>> tokenHandlers_;
    std::vector<std::function<void(const std::string&)>> messageHandlers_;
};

}  // namespace platform
