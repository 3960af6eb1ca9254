// The social graph of the in-process Facebook, for desktop runs: a request
// with the logged-in player's token is answered in a later frame ("/me/
// apprequests" with an empty list, a deletion with success); any other
// path, or a token that is not the current one, is refused as the graph
// would refuse it. Tokens are never recorded.
#pragma once

#include "platform/CallRecorder.h"
#include "platform/facebook/GraphRequests.h"
#include "platform/facebook/InProcessFacebook.h"

namespace platform {

class InProcessSocialGraph : public GraphRequests, public CallRecorder {
public:
    explicit InProcessSocialGraph(const InProcessFacebook& facebook)
        : CallRecorder("socialGraph"), facebook_(facebook) {}

    void setWorld(eng::World* world) { world_ = world; }
    void send(const GraphRequest& request, std::function<void(GraphResponse)> done) override;

private:
    const InProcessFacebook& facebook_;
    eng::World* world_ = nullptr;
};

}  // namespace platform
