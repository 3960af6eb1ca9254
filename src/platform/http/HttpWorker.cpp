/*
 * Wraps a blocking call in a task on its own thread and hands back the future, with failures
 * turned into responses that carry an error.
 */
#include "platform/http/HttpWorker.h"

#include <exception>
#include <thread>
#include <utility>

namespace platform {

std::future<HttpResponse> runDetached(std::shared_ptr<HttpClient> http,
                                      std::function<HttpResponse(HttpClient&)> call) {
    std::packaged_task<HttpResponse()> task([http = std::move(http), call = std::move(call)] {
        HttpResponse out;
        if (!http) {
            out.error = "no HTTP client";
            return out;
        }
        try {
            return call(*http);
        } catch (const std::exception& e) {
            out.error = e.what();
            return out;
        }
    });
    // The future must be taken before the task is moved into the thread. Dropping it does not wait
    // for the call, unlike one from std::async.
    std::future<HttpResponse> answer = task.get_future();
    std::thread(std::move(task)).detach();
    return answer;
}

std::shared_future<HttpResponse> answered(HttpResponse response) {
    std::promise<HttpResponse> promise;
    promise.set_value(std::move(response));
    return promise.get_future().share();
}

}  // namespace platform
