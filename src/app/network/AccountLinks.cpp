/*
 * Turns each public link or unlink call into an AuthRequest plus a direction flag and runs both
 * through one helper. The helper obtains a session, passes the request to the client's link or
 * unlink, and hands the caller an operation to watch. A failed session and the server's reply both
 * end in that same operation, so callers have one place to look for the result.
 */
#include "app/network/AccountLinks.h"

#include <memory>
#include <utility>

#include "app/network/SessionCall.h"

namespace app {

namespace {

// GetSession, then the link or unlink on the session it handed out.
eng::AsyncOp linkOnSession(bool link, platform::AuthRequest identity) {
    // Shared with the callbacks below, so the operation stays alive until the reply even if the
    // caller drops its copy.
    auto op = std::make_shared<eng::AsyncOperation>();
    withSession(
        [op, link, identity = std::move(identity)](platform::GameServerClient& client,
                                                   const platform::GameSession& session) {
            auto done = [op](platform::CallResult result) {
                // Success is completed with an empty text, so a refusal must never carry one: ok
                // false with error "" completes as "refused", while ok false with "taken"
                // completes as "taken".
                op->complete(result.ok              ? std::string()
                             : result.error.empty() ? "refused"
                                                    : result.error);
            };
            if (link)
                client.link(session, identity, std::move(done));
            else
                client.unlink(session, identity, std::move(done));
        },
        [op](const std::string& error) { op->complete(error); });
    return op;
}

// importFriends defaults to false; of the callers below only the Facebook link passes true.
platform::AuthRequest identity(platform::AuthMethod method, const std::string& credential,
                               bool importFriends = false) {
    platform::AuthRequest request;
    request.method = method;
    request.credential = credential;
    request.importFriends = importFriends;
    return request;
}

}  // namespace

eng::AsyncOp Accounts::LinkDeviceAsync(const std::string& deviceId) {
    return linkOnSession(true, identity(platform::AuthMethod::Device, deviceId));
}

eng::AsyncOp Accounts::UnlinkDeviceAsync(const std::string& deviceId) {
    return linkOnSession(false, identity(platform::AuthMethod::Device, deviceId));
}

eng::AsyncOp Accounts::LinkFacebookAsync(const std::string& accessToken) {
    return linkOnSession(true, identity(platform::AuthMethod::Facebook, accessToken, true));
}

eng::AsyncOp Accounts::UnlinkFacebookAsync(const std::string& accessToken) {
    return linkOnSession(false, identity(platform::AuthMethod::Facebook, accessToken));
}

eng::AsyncOp Accounts::LinkGoogleAsync(const std::string& idToken) {
    return linkOnSession(true, identity(platform::AuthMethod::Google, idToken));
}

eng::AsyncOp Accounts::UnlinkGoogleAsync(const std::string& idToken) {
    return linkOnSession(false, identity(platform::AuthMethod::Google, idToken));
}

}  // namespace app
