#include "app/network/AccountLinks.h"

#include <memory>
#include <utility>

#include "app/network/GameServer.h"

namespace app {

namespace {

// GetSession, then the link or unlink on the session it handed out.
eng::AsyncOp withSession(bool link, platform::AuthRequest identity) {
    auto op = std::make_shared<eng::AsyncOperation>();
    eng::AsyncOp session = GameServer::GetSession();
    auto send = [op, link, identity = std::move(identity)](eng::AsyncOperation& got) {
        platform::GameServerClient* client = GameServer::Client();
        const auto& held = GameServer::HeldSession();
        if (got.failed() || !client || !held) {
            op->complete(got.failed() ? got.error() : std::string("the game-server session is null"));
            return;
        }
        auto done = [op](platform::CallResult result) {
            op->complete(result.ok ? std::string() : result.error.empty() ? "refused" : result.error);
        };
        if (link)
            client->link(*held, identity, std::move(done));
        else
            client->unlink(*held, identity, std::move(done));
    };
    if (session->isDone())
        send(*session);
    else
        session->completed.add(std::move(send));
    return op;
}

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
    return withSession(true, identity(platform::AuthMethod::Device, deviceId));
}

eng::AsyncOp Accounts::UnlinkDeviceAsync(const std::string& deviceId) {
    return withSession(false, identity(platform::AuthMethod::Device, deviceId));
}

eng::AsyncOp Accounts::LinkFacebookAsync(const std::string& accessToken) {
    return withSession(true, identity(platform::AuthMethod::Facebook, accessToken, true));
}

eng::AsyncOp Accounts::UnlinkFacebookAsync(const std::string& accessToken) {
    return withSession(false, identity(platform::AuthMethod::Facebook, accessToken));
}

eng::AsyncOp Accounts::LinkGoogleAsync(const std::string& idToken) {
    return withSession(true, identity(platform::AuthMethod::Google, idToken));
}

eng::AsyncOp Accounts::UnlinkGoogleAsync(const std::string& idToken) {
    return withSession(false, identity(platform::AuthMethod::Google, idToken));
}

}  // namespace app
