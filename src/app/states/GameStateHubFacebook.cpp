// The hub's clean-up of Facebook app requests: every request but the
// invite answers ("Received your invite!") is deleted, the deletes side by
// side. Failures are only logged; nothing is retried. The routines end with
// the hub scene.
#include <memory>

#include "app/network/FacebookSDK.h"
#include "app/network/RequestObject.h"
#include "app/states/GameStateHub.h"
#include "engine/json/record.h"
#include "engine/log.h"
#include "platform/facebook/GraphRequests.h"

namespace app {

namespace {

// The answer lands here; the waiting routine polls it each frame. Shared,
// so an answer after the hub has gone writes into nobody's routine.
struct Answer {
    bool done = false;
    platform::GraphResponse response;
};

std::shared_ptr<Answer> send(platform::GraphRequests& graph, platform::GraphMethod method,
                             std::string path, std::string token) {
    auto answer = std::make_shared<Answer>();
    graph.send({method, std::move(path), std::move(token)},
               [answer](platform::GraphResponse response) {
                   answer->response = std::move(response);
                   answer->done = true;
               });
    return answer;
}

// The routine holds the answer; the wait only looks at it. (A predicate
// owning a share of it would be destroyed twice by g++ 12's coroutines.)
eng::WaitAwaiter untilAnswered(const Answer* answer) {
    return eng::waitUntil([answer] { return answer->done; });
}

// Request ids go into the request's path: only the id characters the
// service hands out may pass.
bool isRequestId(const std::string& id) {
    if (id.empty() || id.size() > 128) return false;
    for (unsigned char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
              c == '_' || c == '-'))
            return false;
    return true;
}

}  // namespace

std::string GameStateHub::accessToken() const {
    if (services_.facebookAccessToken) return services_.facebookAccessToken();
    platform::Facebook* sdk = FacebookSDK::Sdk();
    return sdk && sdk->isLoggedIn() ? sdk->accessToken() : std::string();
}

void GameStateHub::CheckFacebookRequests() {
    startRoutine(checkRequests(accessToken()));
}

void GameStateHub::DeleteFacebookRequest(const std::string& requestID) {
    startRoutine(deleteRequest(accessToken(), requestID));
}

eng::Routine GameStateHub::checkRequests(std::string token) {
    if (!services_.graph) {
        eng::Log::warning("[GameStateHub] No social graph service: app requests are not checked");
        co_return;
    }
    auto answer = send(*services_.graph, platform::GraphMethod::Get, "/me/apprequests", token);
    co_await untilAnswered(answer.get());
    const platform::GraphResponse& response = answer->response;
    if (!response.ok) {
        eng::Log::error(response.error);
        co_return;
    }
    eng::Log::info("Checking Current Requests");
    eng::Log::info(response.text);
    eng::JsonResult<RequestObject> requests = eng::fromJson<RequestObject>(response.text);
    if (!requests) {
        eng::Log::error("[GameStateHub] Unreadable app requests: " + requests.error);
        co_return;
    }
    for (const RequestObject::Data& request : requests.value->data) {
        if (request.message == kKeptInviteMessage) {
            eng::Log::info("This invite was sent as a response");
            continue;
        }
        eng::Log::info("Deleting request from: " + request.from.name + " with id: " + request.id);
        startRoutine(deleteRequest(token, request.id));
    }
}

eng::Routine GameStateHub::deleteRequest(std::string token, std::string requestID) {
    if (!services_.graph) co_return;
    if (!isRequestId(requestID)) {
        eng::Log::warning("[GameStateHub] Not a request id, not deleted: \"" + requestID + "\"");
        co_return;
    }
    auto answer = send(*services_.graph, platform::GraphMethod::Delete, "/" + requestID, token);
    co_await untilAnswered(answer.get());
    if (!answer->response.ok)
        eng::Log::error(answer->response.error);
    else
        eng::Log::info("DoDeleteFacebookRequest Success");
}

}  // namespace app
