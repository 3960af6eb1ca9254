// The social graph of the in-process Facebook, for desktop runs: a request
// with the logged-in player's token is answered in a later frame ("/me/
// apprequests" with an empty list, a deletion with success, "/<id>/picture"
// with the bytes of that user's picture when one was given, as the graph
// answers once its redirect is followed); any other path, or a token that
// is not the current one, is refused as the graph would refuse it. Tokens
// are never recorded.
#pragma once

#include <map>
#include <string>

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
    // The file bytes "/<facebookId>/picture..." answers with.
    void setPicture(const std::string& facebookId, std::string bytes) {
        pictures_[facebookId] = std::move(bytes);
    }

private:
    std::map<std::string, std::string>::const_iterator pictureOf(const std::string& path) const;

    std::map<std::string, std::string> pictures_;
    const InProcessFacebook& facebook_;
    eng::World* world_ = nullptr;
};

}  // namespace platform
