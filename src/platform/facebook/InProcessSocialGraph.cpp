/*
 * Answers graph requests from fixed replies and stored pictures, after comparing their token with
 * the one the in-process Facebook holds at the time of sending. The reply is settled during send,
 * so a log-out before delivery does not change it.
 */
#include "platform/facebook/InProcessSocialGraph.h"

#include <utility>

#include "platform/LaterAnswer.h"

namespace platform {

// "/<id>/picture" with any query.
std::map<std::string, std::string>::const_iterator InProcessSocialGraph::pictureOf(
    const std::string& path) const {
    const std::string tail = "/picture";
    const std::size_t end = path.find('?');
    const std::string bare = path.substr(0, end);
    // At least one character must stand between the slashes. For "/42/picture?width=9" bare is
    // "/42/picture", 11 long, and the id is the 11 - 8 - 1 = 2 characters after the first slash:
    // "42".
    if (bare.size() <= tail.size() + 1 || bare[0] != '/' ||
        bare.compare(bare.size() - tail.size(), tail.size(), tail) != 0)
        return pictures_.end();
    return pictures_.find(bare.substr(1, bare.size() - tail.size() - 1));
}

void InProcessSocialGraph::send(const GraphRequest& request,
                                std::function<void(GraphResponse)> done) {
    GraphResponse response;
    try {
        const bool get = request.method == GraphMethod::Get;
        record("send", {{"method", get ? "GET" : "DELETE"}, {"path", request.path}});
        const std::string current = facebook_.accessToken();
        // While logged out the current token is empty; without the first test, a request with an
        // empty token would match it.
        if (current.empty() || request.accessToken != current) {
            response.error = "invalid OAuth access token";
        } else if (get && request.path == "/me/apprequests") {
            response.ok = true;
            response.text = R"({"data":[],"paging":{"cursors":{"before":"","after":""}}})";
        } else if (auto picture = pictureOf(request.path); get && picture != pictures_.end()) {
            response.ok = true;
            response.text = picture->second;
        } else if (!get && request.path.size() > 1) {
            // A deletion of anything longer than "/" succeeds, and nothing stored changes.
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
