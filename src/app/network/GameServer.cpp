#include "app/network/GameServer.h"

#include <memory>
#include <utility>

#include "app/ActionQueue.h"
#include "app/ConstantsApp.h"
#include "app/ConstantsEvent.h"
#include "app/ScreenAssets.h"
#include "app/data/Database.h"
#include "app/data/save/AuthenticationType.h"
#include "app/network/FacebookAccount.h"
#include "app/network/GooglePlayAccount.h"
#include "app/network/NetworkHub.h"
#include "app/startup/ScreenInit.h"
#include "engine/log.h"
#include "pw/scheduling/SchedulingManager.h"
#include "pw/screens/ScreenManager.h"

namespace app {

namespace {

constexpr const char* kNullSession = "the game-server session is null";
constexpr const char* kTurnTimeout = "timeout-time";

void returnToStartup() {
    if (NetworkHub* hub = NetworkHub::Instance()) hub->State = NetworkHubState::Disconnected;
    pw::scheduling::SchedulingManager::Cancel(kTurnTimeout);
    const std::string& initId = ScreenAssets::defaultDescriptor(ScreenKey::InitScreen).ScreenID();
    if (pw::Screens::ScreenManager::IsScreenOpen(initId)) return;
    ScreenInit::OpenToState = ScreenInit::InitScreenState::Error;
    ConstantsEvent::dispatchFlow(FLOW::INIT_OPEN);
}

}  // namespace

void GameServer::AuthenticateSession(platform::GameServerClient& client, SessionDone done) {
    if (!authtoken_.empty()) {
        eng::Log::info("Checking previous session");
        if (auto restored = client.restoreSession(authtoken_)) {
            eng::Log::info("Using old session");
            session_ = restored;
            done(restored);
            return;
        }
        eng::Log::info("Restore Session is Null");
    }
    freshLogIn(client, std::move(done));
}

void GameServer::freshLogIn(platform::GameServerClient& client, SessionDone done) {
    eng::Log::info("[AuthenticateSession]");
    auto answer = [done = std::move(done)](platform::AuthResult result) {
        if (!result.ok) {
            eng::Log::info("Caught session authenticate exceptions : \n" + result.error);
            done(std::nullopt);
            return;
        }
        session_ = result.session;
        authtoken_ = result.session.token;
        ConstantsApp::LogAnalyticsEvent("network", "SessionAuthenticated");
        ConstantsApp::SendAttributionEvent("af_network_session_authenticated", {});
        done(result.session);
    };
    if (FacebookAccount::IsLoggedIn()) {
        Authenticator::Authentication = AuthenticationType::Facebook;
        FacebookAccount::AuthenticateAsync(client, std::move(answer));
    } else if (!ConstantsApp::GameServiceLoginFail) {
        eng::Log::info("Authenticating async");
        Authenticator::Authentication = AuthenticationType::Google;
        GooglePlayAccount::AuthenticateAsync(client, std::move(answer));
    } else {
        platform::AuthRequest request;
        request.method = platform::AuthMethod::Device;
        request.credential = Database::DeviceID();
        client.authenticate(request, std::move(answer));
    }
}

eng::AsyncOp GameServer::GetSession() {
    auto op = std::make_shared<eng::AsyncOperation>();
    if (!client_) {
        op->complete(kNullSession);
        return op;
    }
    AuthenticateSession(*client_, [op](std::optional<platform::GameSession> session) {
        if (!session) return op->complete(kNullSession);
        username_ = session->username;
        userId_ = session->userId;
        op->complete();
    });
    return op;
}

eng::AsyncOp GameServer::BeginSession() {
    session_.reset();
    authtoken_.clear();
    return GetSession();
}

void GameServer::HandleNetworkError() {
    if (ActionQueue* queue = ActionQueue::Instance()) {
        queue->Enqueue(returnToStartup);
        return;
    }
    eng::Log::warning("[GameServer](HandleNetworkError) No action queue; handled at once");
    returnToStartup();
}

void GameServer::resetForTests() {
    PublicName.clear();
    client_ = nullptr;
    session_.reset();
    authtoken_.clear();
    username_.clear();
    userId_.clear();
}

}  // namespace app
