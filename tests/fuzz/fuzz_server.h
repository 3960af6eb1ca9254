// The game server's request handlers without sockets, for the fuzz targets
// of its doors: an in-memory store, a fixed clock, one signed-in player.
// Inputs name that player's session token as "@TOKEN@" and the server key
// as "@KEY@"; both are put in before the request is read, so the fuzzer
// reaches the routes behind the checks as well as the checks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <boost/beast/http.hpp>

#include "server/AccountDeletion.h"
#include "server/Accounts.h"
#include "server/ApiRoutes.h"
#include "server/Database.h"
#include "server/HttpTypes.h"
#include "server/Leaderboards.h"
#include "server/Rpcs.h"
#include "server/SessionTokens.h"
#include "server/StorageObjects.h"
#include "server/WebServices.h"

namespace fuzz {

inline constexpr std::int64_t kServerNow = 1'800'000'000;

struct ServerParts {
    qgs::ServerSettings settings = [] {
        qgs::ServerSettings s;
        s.serverKey = "fuzzkey";
        s.database = ":memory:";
        return s;
    }();
    qgs::ServerContent content = qgs::DefaultContent();
    qgs::Logger log{qgs::LogLevel::None};
    qgs::Database db{":memory:"};
    qgs::SessionTokens tokens{"fuzz-secret-fuzz-secret-fuzz-secret", 7200, 86400,
                              [] { return kServerNow; }};
    qgs::Accounts accounts{db, content, [] { return kServerNow; }};
    qgs::StorageObjects storage{db, settings.limits, [] { return kServerNow; }};
    qgs::Leaderboards leaderboards{db, content, [] { return kServerNow; }};
    qgs::Rpcs rpcs{content};
    qgs::AccountDeletion deletion{db, tokens, log};
    qgs::ApiRoutes api{settings, tokens, accounts, storage, leaderboards, rpcs, deletion, log};
    qgs::WebServices web{db, content, accounts, log, [] { return kServerNow; }};
    std::string token;

    ServerParts() {
        const qgs::AuthResult who = accounts.AuthenticateDevice("fuzz-device-0001", true, "fuzzer");
        token = tokens.Issue(who.user.id, who.user.username, qgs::Json::object());
    }

    static ServerParts& Shared() {
        static ServerParts parts;
        return parts;
    }
};

inline std::string Substituted(std::string_view text, const ServerParts& parts) {
    std::string out(text);
    auto put = [&out](std::string_view mark, const std::string& value) {
        for (std::size_t at = out.find(mark); at != std::string::npos;
             at = out.find(mark, at + value.size()))
            out.replace(at, mark.size(), value);
    };
    put("@TOKEN@", parts.token);
    put("@KEY@", "ZnV6emtleTo=");  // base64 of "fuzzkey:"
    return out;
}

// The request as the listener reads it, within its limits; nothing when the
// bytes are not one.
inline std::optional<qgs::HttpRequest> ReadRequest(const std::string& bytes,
                                                   const qgs::ServerLimits& limits) {
    namespace http = boost::beast::http;
    http::request_parser<http::string_body> parser;
    parser.eager(true);
    parser.header_limit(static_cast<std::uint32_t>(limits.maxHeaderBytes));
    parser.body_limit(limits.maxBodyBytes);
    boost::beast::error_code ec;
    parser.put(boost::asio::buffer(bytes), ec);
    if (ec || !parser.is_done()) {
        if ((ec && ec != http::error::need_more) || !parser.got_some()) return std::nullopt;
        parser.put_eof(ec);
        if (ec || !parser.is_done()) return std::nullopt;
    }
    return parser.release();
}

}  // namespace fuzz
