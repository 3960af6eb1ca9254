// Requests to the social network's graph service: a method, a path and the
// access token, answered once with the reply's text or an error. The token
// travels as the "access_token" query; implementations keep it out of logs.
// Answers arrive on the main thread.
#pragma once

#include <functional>
#include <string>

namespace platform {

enum class GraphMethod { Get, Delete };

struct GraphRequest {
    GraphMethod method = GraphMethod::Get;
    std::string path;  // "/me/apprequests", "/<request id>"
    std::string accessToken;
};

struct GraphResponse {
    bool ok = false;    // false: no answer, or an HTTP error status
    std::string text;   // the reply's body
    std::string error;  // why it failed
};

class GraphRequests {
public:
    virtual ~GraphRequests() = default;
    virtual void send(const GraphRequest& request, std::function<void(GraphResponse)> done) = 0;
};

}  // namespace platform
