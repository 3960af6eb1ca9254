// Push messaging, the second half of the analytics service: registration
// token and message notices, a topic subscription and the permission
// request. The two requests are tasks whose outcome arrives on a worker
// thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class TaskStatus { Completed, Canceled, Faulted };

struct TaskError {
    std::string message;
    // The messaging service's own error-code name; empty for any other kind
    // of error.
    std::string messagingErrorCode;
};

// A finished task; a faulted one lists its (already flattened) inner errors.
struct TaskResult {
    TaskStatus status = TaskStatus::Completed;
    std::vector<TaskError> errors;

    static TaskResult completed() { return {}; }
    static TaskResult canceled() { return {TaskStatus::Canceled, {}}; }
    static TaskResult faulted(std::vector<TaskError> errors) {
        return {TaskStatus::Faulted, std::move(errors)};
    }
};

class Messaging {
public:
    using TaskDone = std::function<void(const TaskResult&)>;
    virtual ~Messaging() = default;
    virtual void addTokenReceived(std::function<void(const std::string& token)> handler) = 0;
    virtual void addMessageReceived(std::function<void(const std::string& from)> handler) = 0;
    virtual void subscribe(const std::string& topic, TaskDone done) = 0;
    virtual void requestPermission(TaskDone done) = 0;
};

}  // namespace platform
