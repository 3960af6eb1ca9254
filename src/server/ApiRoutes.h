// The client API on the main port: the /v2 paths of the protocol the game's
// client and the published client libraries speak, with their JSON bodies.
// Authenticate and refresh calls carry the server key as HTTP Basic user;
// every other call a session token as Bearer. Refusals come back as the
// gateway's error JSON; nothing a refused request carried is stored.
#pragma once

#include <optional>

#include "server/Accounts.h"
#include "server/HttpTypes.h"
#include "server/Leaderboards.h"
#include "server/Logger.h"
#include "server/Rpcs.h"
#include "server/ServerConfig.h"
#include "server/SessionTokens.h"
#include "server/StorageObjects.h"

namespace qgs {

class AccountDeletion;

class ApiRoutes {
public:
    ApiRoutes(const ServerSettings& settings, SessionTokens& tokens, Accounts& accounts,
              StorageObjects& storage, Leaderboards& leaderboards, Rpcs& rpcs,
              AccountDeletion& deletion, Logger& log);

    // Never throws: every failure becomes an error response.
    HttpResponse Handle(const HttpRequest& req);

    // The owner of a "token" query or Bearer header; nothing when invalid.
    std::optional<TokenClaims> SessionOf(std::string_view token) const {
        return tokens_.Verify(token);
    }

private:
    Json Route(const HttpRequest& req, std::string_view path, const QueryParams& query);
    void RequireServerKey(const HttpRequest& req) const;
    TokenClaims RequireSession(const HttpRequest& req) const;
    Json Session(const User& user, bool created, const Json& vars) const;
    Json Authenticate(std::string_view kind, const HttpRequest& req, const QueryParams& query);
    Json Link(bool link, std::string_view kind, const std::string& userId, const HttpRequest& req,
              const QueryParams& query);
    Json Rpc(const std::string& id, const TokenClaims& who, const HttpRequest& req,
             const QueryParams& query);

    const ServerSettings& settings_;
    SessionTokens& tokens_;
    Accounts& accounts_;
    StorageObjects& storage_;
    Leaderboards& leaderboards_;
    Rpcs& rpcs_;
    AccountDeletion& deletion_;
    Logger& log_;
};

}  // namespace qgs
