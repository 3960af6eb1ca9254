/*
 * Queues graph requests with their callbacks and answers them one at a time, oldest first.
 */
#include "platform/facebook/InProcessGraphRequests.h"

#include <utility>

namespace platform {

void InProcessGraphRequests::send(const GraphRequest& request,
                                  std::function<void(GraphResponse)> done) {
    record("send", {{"method", request.method == GraphMethod::Get ? "GET" : "DELETE"},
                    {"path", request.path}});
    pending_.push_back({request, std::move(done)});
}

bool InProcessGraphRequests::answer(GraphResponse response) {
    if (pending_.empty()) return false;
    // The entry leaves the queue before its callback runs, so a callback may send again or answer
    // the next one.
    Pending next = std::move(pending_.front());
    pending_.pop_front();
    if (next.done) next.done(std::move(response));
    return true;
}

}  // namespace platform
