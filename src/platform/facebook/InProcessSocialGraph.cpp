#include "platform/facebook/InProcessSocialGraph.h"

#include <utility>

#include "platform/LaterAnswer.h"

namespace platform {

void InProcessSocialGraph::send(const GraphRequest& request,
                                std::function<void(GraphResponse)> done) {
    GraphResponse response;
    try {
        const bool get = request.method == GraphMethod::Get;
        record("send", {{"method", get ? "GET" : "DELETE"}, {"path", request.path}});
        const std::string current = facebook_.accessToken();
        if (current.empty() || request.accessToken != current) {
            response.error = "invalid OAuth access token";
        } else if (get && request.path == "/me/apprequests") {
            response.ok = true;
            response.text = R"({"data":[],"paging":{"cursors":{"before":"","after":""}}})";
        } else if (!get && request.path.size() > 1) {
            response.ok = true;
            response.text = R"({"success":true})";
        } else {
            response.error = "unknown path";
        }
    } catch (const ServiceError& e) {
        response.error = e.what();
    }
    answerLater(world_, 0, [response = std::move(response), done = std::move(done)] {
        if (done) done(response);
    });
}

}  // namespace platform
