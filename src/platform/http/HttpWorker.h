// One blocking HTTP call on a detached worker thread, so the frame loop
// never waits on the network: the future is ready once the call answered.
// The worker keeps the client alive until it is done.
#pragma once

#include <functional>
#include <future>
#include <memory>

#include "engine/routine.h"
#include "platform/http/HttpClient.h"

namespace platform {

std::future<HttpResponse> runDetached(std::shared_ptr<HttpClient> http,
                                      std::function<HttpResponse(HttpClient&)> call);

// An answer that is there at once (no client, nothing to ask).
std::shared_future<HttpResponse> answered(HttpResponse response);

inline bool ready(const std::shared_future<HttpResponse>& answer) {
    return answer.valid() && answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// For routines: `co_await untilReady(answer)`. Made here, not in the co_await
// expression itself, where the compiler mishandles a capturing temporary.
inline eng::WaitAwaiter untilReady(std::shared_future<HttpResponse> answer) {
    return eng::waitUntil([answer = std::move(answer)] { return ready(answer); });
}

}  // namespace platform
