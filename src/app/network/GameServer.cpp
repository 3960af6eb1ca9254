/*
 * Obtains and holds the game-server session, and owns the socket and matchmaker that work on top
 * of it. GetSession tries to restore the held token and falls back to a fresh log-in through one
 * identity provider; success stores the session first and then tells the waiting operation. A
 * network error travels the other way: the heartbeat stops, the socket disconnects, and the return
 * to the start-up screen is posted to the main thread. All state is static, so setClient must have
 * been called before a session can be had.
 */
#include "app/network/GameServer.h"

#include <memory>
#include <utility>

#include "app/common/ActionQueue.h"
#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/ScreenAssets.h"
#include "app/common/StartupState.h"
#include "app/data/Database.h"
#include "app/data/save/AuthenticationType.h"
#include "app/data/save/PlayerData.h"
#include "app/network/FacebookAccount.h"
#include "app/network/GooglePlayAccount.h"
#include "app/network/Matchmaker.h"
#include "app/network/NetworkHub.h"
#include "app/network/SocketWrapper.h"
#include "engine/log.h"
#include "pw/scheduling/SchedulingManager.h"
#include "pw/screens/ScreenManager.h"

namespace app {

namespace {

constexpr const char* kNullSession = "the game-server session is null";
constexpr const char* kTurnTimeout = "timeout-time";

// Built on first use and kept for the run.
std::unique_ptr<SocketWrapper> socket_;
// Declared after socket_ so that it is destroyed first at exit: the matchmaker holds a plain
// pointer to the socket.
std::unique_ptr<Matchmaker> matchmaker_;

// The hub state and the timer are reset even when the start-up screen is already open; only the
// reopening is skipped.
void returnToStartup() {
    if (NetworkHub* hub = NetworkHub::Instance()) hub->State = NetworkHubState::Disconnected;
    pw::scheduling::SchedulingManager::Cancel(kTurnTimeout);
    const std::string& initId = ScreenAssets::defaultDescriptor(ScreenKey::InitScreen).ScreenID();
    if (pw::Screens::ScreenManager::IsScreenOpen(initId)) return;
    eng::Log::info("[GameServer] The start-up screen opens in its error state");
    // Set before the flow event is dispatched, so the error state is in place when its handlers
    // run.
    StartupState::OpenToState = InitScreenState::Error;
    ConstantsEvent::dispatchFlow(FLOW::INIT_OPEN);
}

}  // namespace

void GameServer::AuthenticateSession(platform::GameServerClient& client, SessionDone done) {
    if (!authtoken_.empty()) {
        eng::Log::info("Checking previous session");
        // A restored session calls done before this function returns. An empty result is no
        // failure yet, it only leads to the fresh log-in below.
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
    // On success the session and token are stored before done runs, so whatever done starts can
    // already use them. A failure leaves both as they were.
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
    // One provider is chosen and its answer is final: when a Facebook log-in fails, Play Games and
    // the device id are not tried in its place.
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
    // May run before GetSession returns, as with a restored session, so a caller can receive an
    // operation that is already complete. The identity is set before completion for listeners that
    // read it.
    AuthenticateSession(*client_, [op](std::optional<platform::GameSession> session) {
        if (!session) return op->complete(kNullSession);
        username_ = session->username;
        userId_ = session->userId;
        if (onStartHeartbeat) onStartHeartbeat();
        op->complete();
    });
    return op;
}

void GameServer::EndSession() {
    if (onStopHeartbeat) onStopHeartbeat();
    session_.reset();
    authtoken_.clear();
    username_.clear();
    userId_.clear();
}

// Clearing the token is what forces the fresh log-in, as AuthenticateSession restores only from a
// token that is not empty. Unlike EndSession, this keeps the old user name and id until a new
// session replaces them.
eng::AsyncOp GameServer::BeginSession() {
    session_.reset();
    authtoken_.clear();
    return GetSession();
}

void GameServer::PostToMain(std::function<void()> action) {
    if (ActionQueue* queue = ActionQueue::Instance()) {
        queue->Enqueue(std::move(action));
        return;
    }
    eng::Log::warning("[GameServer] No action queue; an action runs at once");
    action();
}

void GameServer::HandleNetworkError() {
    eng::Log::info("[GameServer] Network error: back to the start-up screen");
    if (onStopHeartbeat) onStopHeartbeat();
    if (!socket_) {
        PostToMain(returnToStartup);
        return;
    }
    // The return to the start-up screen waits for the disconnect to call back, and is posted
    // because that callback need not be on the main thread.
    socket_->DisconnectAsync([] { PostToMain(returnToStartup); });
}

void GameServer::buildHelpers() {
    // The socket and matchmaker are built together, so socket_ alone tells whether both exist; it
    // is assigned last.
    if (socket_) return;
    // The app:: prefix is required here: inside GameServer the plain names SocketWrapper and
    // Matchmaker mean its member functions, which hide the classes.
    app::SocketWrapper::Services services;
    // Reads client_ at each call instead of copying it, so a client set or replaced after the
    // socket was built is still picked up.
    services.client = [] { return client_; };
    services.authenticate = [](app::SocketWrapper::SessionDone done) {
        if (!client_) return done(std::nullopt);
        AuthenticateSession(*client_, std::move(done));
    };
    services.post = [](app::SocketWrapper::Action action) { PostToMain(std::move(action)); };
    services.networkError = [] { HandleNetworkError(); };
    services.analytics = [](const std::string& category, const std::string& name,
                            const std::map<std::string, std::string>& params) {
        std::vector<platform::AnalyticsParameter> list;
        for (const auto& [key, value] : params)
            list.push_back(platform::AnalyticsParameter::text(key, value));
        ConstantsApp::LogAnalyticsEvent(category, name, std::move(list));
    };
    auto socket = std::make_unique<app::SocketWrapper>(std::move(services));
    app::Matchmaker::Services matching;
    // This pointer stays valid after the move into socket_ below, because moving a unique_ptr does
    // not move the object it owns.
    matching.socket = socket.get();
    // Asked again on each call, so it follows the current player data; without a player the
    // kingdom is 0.
    matching.kingdom = [] {
        const Save::PlayerData* player = Database::PlayerData();
        return player ? player->KingdomID() : 0;
    };
    matching.post = [](app::Matchmaker::Action action) { PostToMain(std::move(action)); };
    matchmaker_ = std::make_unique<app::Matchmaker>(std::move(matching));
    socket_ = std::move(socket);
}

SocketWrapper& GameServer::SocketWrapper() {
    buildHelpers();
    return *socket_;
}

Matchmaker& GameServer::Matchmaker() {
    buildHelpers();
    return *matchmaker_;
}

void GameServer::resetForTests() {
    // The matchmaker goes first because it points at the socket.
    matchmaker_.reset();
    socket_.reset();
    onStartHeartbeat = nullptr;
    onStopHeartbeat = nullptr;
    PublicName.clear();
    client_ = nullptr;
    session_.reset();
    authtoken_.clear();
    username_.clear();
    userId_.clear();
}

}  // namespace app
