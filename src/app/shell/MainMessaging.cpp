// Push messaging start-up and the report of its tasks. These run on the
// messaging service's worker thread: they touch only the service and the log.
#include <string>

#include "app/shell/Main.h"
#include "engine/log.h"
#include "platform/analytics/Messaging.h"

namespace app {

// The token and message handlers are added before the topic is subscribed. The subscription and
// the permission request report through their own callbacks, so the "Messaging initialized" line
// does not mean that either has finished.
void Main::InitializeMessaging(platform::Messaging& messaging) {
    messaging.addTokenReceived(
        [](const std::string& token) { eng::Log::info("Received Registration Token: " + token); });
    messaging.addMessageReceived(
        [](const std::string& from) { eng::Log::info("Received a new message from: " + from); });
    messaging.subscribe("TestTopic", [](const platform::TaskResult& task) {
        LogTaskCompletion(task, "SubscribeAsync");
    });
    eng::Log::info("Messaging initialized");
    messaging.requestPermission([](const platform::TaskResult& task) {
        LogTaskCompletion(task, "RequestPermissionAsync");
    });
}

// Turns a task's final status into log lines, with operation as the name shown in them.
bool Main::LogTaskCompletion(const platform::TaskResult& task, std::string_view operation) {
    const std::string op(operation);
    switch (task.status) {
        case platform::TaskStatus::Canceled:
            eng::Log::warning(op + " canceled.");
            return false;
        case platform::TaskStatus::Faulted:
            eng::Log::error(op + " encounted an error.");
            // Logs one line per error. Code "X" with message "Y" gives "Error.X: Y"; without a
            // code the message stands alone. A faulted task with no errors leaves just the line
            // above.
            for (const platform::TaskError& error : task.errors) {
                const std::string code = error.messagingErrorCode.empty()
                                             ? std::string()
                                             : "Error." + error.messagingErrorCode + ": ";
                eng::Log::error(code + error.message);
            }
            return false;
        case platform::TaskStatus::Completed:
            eng::Log::info(op + " completed");
            return true;
    }
    // Reached only by a status value outside the three cases; it counts as not completed and logs
    // nothing.
    return false;
}

}  // namespace app
