// The graph service without a network: requests wait, in order, until the
// test answers them; the calls are recorded without the token.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>

#include "platform/CallRecorder.h"
#include "platform/facebook/GraphRequests.h"

namespace platform {

class InProcessGraphRequests : public GraphRequests, public CallRecorder {
public:
    InProcessGraphRequests() : CallRecorder("graph") {}

    void send(const GraphRequest& request, std::function<void(GraphResponse)> done) override;

    struct Pending {
        GraphRequest request;
        std::function<void(GraphResponse)> done;
    };
    const std::deque<Pending>& pending() const { return pending_; }
    // Answers the oldest waiting request; false when none waits.
    bool answer(GraphResponse response);

private:
    std::deque<Pending> pending_;
};

}  // namespace platform
