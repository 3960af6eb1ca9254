/*
 * Builds the whole server from its settings and content and ties its parts together. Start checks
 * the server key, settles the database path and the secret, constructs Parts and then opens both
 * listeners. HTTP requests go from a listener through its hooks to the API routes or the web
 * services, while an accepted upgrade on the API port moves its stream to the realtime server.
 * Both HTTP upgrades and the realtime server check tokens through the same Verify.
 */
#include "server/Server.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include <boost/beast/core/tcp_stream.hpp>

#include "server/AccountDeletion.h"
#include "server/Accounts.h"
#include "server/ApiError.h"
#include "server/ApiRoutes.h"
#include "server/Database.h"
#include "server/HttpListener.h"
#include "server/Leaderboards.h"
#include "server/Rpcs.h"
#include "server/Secret.h"
#include "server/SessionTokens.h"
#include "server/StorageObjects.h"
#include "server/WebServices.h"

namespace qgs {

namespace {

// The realtime side logs through the server's log at the server's level.
RealtimeSettings RealtimeSettingsFor(const ServerSettings& s, Logger& log) {
    RealtimeSettings rt = s.realtime;
    // None is 4 and is clamped to 3 here. Text that the realtime side still sends goes through
    // log.Write, which filters it again at the log's own level.
    rt.logLevel = static_cast<RealtimeLogLevel>(std::min(static_cast<int>(s.logLevel), 3));
    rt.log = [&log](RealtimeLogLevel level, std::string_view text) {
        log.Write(static_cast<LogLevel>(static_cast<int>(level)), text);
    };
    return rt;
}

}  // namespace

// Members are built in the order declared and destroyed in reverse, so db comes first because
// later members are constructed with it, and the listeners come last so that they go first. The
// hooks and the realtime callback capture this, so a Parts object must stay at one address; Server
// keeps it behind a unique_ptr.
struct Server::Parts {
    Database db;
    SessionTokens tokens;
    Accounts accounts;
    StorageObjects storage;
    Leaderboards leaderboards;
    Rpcs rpcs;
    AccountDeletion deletion;
    ApiRoutes api;
    WebServices web;
    RealtimeServer realtime;
    HttpListener apiListener;
    HttpListener webListener;

    // ApiHooks and WebHooks are called while the object is still under construction. That works
    // because they only wrap this in lambdas, which touch the other members when a request
    // arrives.
    Parts(boost::asio::io_context& io, const ServerSettings& s, const ServerContent& c, Logger& log,
          const Clock& clock, const std::string& dbPath, const std::string& secret)
        : db(dbPath),
          tokens(secret, s.tokenExpirySeconds, s.refreshExpirySeconds, clock),
          accounts(db, c, clock),
          storage(db, s.limits, clock),
          leaderboards(db, c, clock),
          rpcs(c, s.realtime.pingAlive, s.realtime.pingDeadWhileFile),
          deletion(db, tokens, log),
          api(s, tokens, accounts, storage, leaderboards, rpcs, deletion, log),
          web(db, c, accounts, log, clock),
          realtime(io, RealtimeSettingsFor(s, log),
                   [this](std::string_view token) { return Verify(token); }),
          apiListener(io, "api", s.limits, ApiHooks(), log),
          webListener(io, "web", s.limits, WebHooks(), log) {}

    std::optional<Identity> Verify(std::string_view token) const {
        auto claims = tokens.Verify(token);
        if (!claims) return std::nullopt;
        return Identity{claims->userId, claims->username};
    }

    // The token comes from the query string of the upgrade request. A missing one is passed on as
    // empty text and judged by Verify like any other.
    std::optional<Identity> UpgradeOwner(const HttpRequest& req) const {
        const auto query = QueryParams::Parse(SplitTarget(Sv(req.target())).second);
        if (!query) return std::nullopt;
        return Verify(query->Get("token").value_or(""));
    }

    HttpHooks ApiHooks() {
        HttpHooks h;
        h.handle = [this](const HttpRequest& req) { return api.Handle(req); };
        // Returns the refusal to send, or nothing to let the upgrade go on. The format is checked
        // before the token, so a request with both wrong gets 400, not 401.
        h.checkUpgrade = [this](const HttpRequest& req) -> std::optional<HttpResponse> {
            const auto query = QueryParams::Parse(SplitTarget(Sv(req.target())).second);
            const auto format = query ? query->Get("format").value_or("json") : std::string("json");
            // A missing format counts as json and an empty one is accepted too, while a query that
            // cannot be parsed gets the same 400 as a foreign format.
            if (!query || (format != "json" && !format.empty())) {
                const ApiError e(ApiCode::InvalidArgument, "Only the json format is served.");
                return MakeResponse(req, http::status::bad_request, e.Body(), "application/json");
            }
            if (!UpgradeOwner(req)) {
                const ApiError e(ApiCode::Unauthenticated, "Auth token invalid");
                return MakeResponse(req, http::status::unauthorized, e.Body(), "application/json");
            }
            return std::nullopt;
        };
        // The owner is worked out again from the request, because checkUpgrade returns only a
        // verdict and keeps no identity. The stream and the request are then moved into the
        // realtime server, so neither may be used after Accept.
        h.takeUpgrade = [this](boost::beast::tcp_stream stream, HttpRequest req) {
            auto who = UpgradeOwner(req);
            if (!who) return;  // checked just before; cannot fail in between
            realtime.Accept(std::move(stream), std::move(req), std::move(*who));
        };
        return h;
    }

    // Only handle is set, so the web listener has no upgrade hooks of its own.
    HttpHooks WebHooks() {
        HttpHooks h;
        h.handle = [this](const HttpRequest& req) { return web.Handle(req); };
        return h;
    }
};

Server::Server(boost::asio::io_context& io, ServerSettings settings, ServerContent content,
               Logger& log, Clock clock)
    : io_(io),
      settings_(std::move(settings)),
      content_(std::move(content)),
      log_(log),
      clock_(std::move(clock)) {
    // Filled in before Start hands clock_ to the parts, so they can call it without testing for an
    // empty function.
    if (!clock_) {
        clock_ = [] {
            return std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                .count();
        };
    }
}

Server::~Server() = default;

void Server::Start() {
    // Tested before anything touches the disk, so a start without a key leaves no data folder,
    // database or secret behind.
    if (settings_.serverKey.empty())
        throw std::runtime_error(
            "no server key: set \"server_key\" in the settings file or QG_SERVER_KEY");
    std::string dbPath = settings_.database;
    // The folder is made here only for the default database name. With a configured path or
    // ":memory:" it is left to ResolveSessionSecret, which creates it if it has to store a new
    // secret.
    if (dbPath.empty()) {
        std::filesystem::create_directories(settings_.dataDir);
        dbPath = (std::filesystem::path(settings_.dataDir) / "quilogrubble.db").string();
    }
    const std::string secret =
        ResolveSessionSecret(settings_.sessionSecret, settings_.dataDir, log_);
    // The parts exist before either port is bound, so if the second Listen throws, the first
    // listener is already open and Stop can still close it.
    parts_ = std::make_unique<Parts>(io_, settings_, content_, log_, clock_, dbPath, secret);
    parts_->apiListener.Listen(settings_.host, settings_.port);
    parts_->webListener.Listen(settings_.host, settings_.webPort);
    log_.Info("quilogrubble-server listening on " + settings_.host + ":" +
              std::to_string(ApiPort()) + " (web services on port " + std::to_string(WebPort()) +
              ")");
}

void Server::Stop() {
    // Stopping before Start does nothing. Both listeners close first, so that no new sockets reach
    // the realtime side while it shuts down. The parts stay allocated until the Server is
    // destroyed.
    if (!parts_) return;
    parts_->apiListener.Stop();
    parts_->webListener.Stop();
    parts_->realtime.Shutdown();
    log_.Info("quilogrubble-server stopped");
}

// Gives 0 until Start has built the parts, then whatever the listener reports, not the configured
// number.
std::uint16_t Server::ApiPort() const {
    return parts_ ? parts_->apiListener.Port() : 0;
}
std::uint16_t Server::WebPort() const {
    return parts_ ? parts_->webListener.Port() : 0;
}
// Has no such fallback as the port getters: parts_ is dereferenced directly, so call it only after
// Start has built the parts.
RealtimeServer& Server::Realtime() {
    return parts_->realtime;
}

}  // namespace qgs
