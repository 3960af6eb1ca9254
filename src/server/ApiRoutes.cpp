/*
 * Answers the requests of the client API. Handle splits the target, parses the query and passes
 * both to Route, which tests the paths from top to bottom and calls the account, storage,
 * leaderboard, RPC or deletion object that does the work. Route settles credentials on the way:
 * the health check needs none, authenticate and refresh check the server key, and what follows
 * runs under the claims that RequireSession returns. Refusals travel as thrown ApiErrors, and
 * Handle turns them into responses. The class holds its collaborators by reference, so they must
 * outlive it.
 */
#include "server/ApiRoutes.h"

#include <sodium.h>

#include <charconv>

#include "server/AccountDeletion.h"
#include "server/ApiError.h"
#include "server/Secret.h"

namespace qgs {

namespace {

// Takes exactly true, 1, false or 0. An absent parameter gives the fallback, but one that is
// present and empty is refused, unlike in IntParam.
bool BoolParam(const QueryParams& q, const char* name, bool fallback) {
    const auto v = q.Get(name);
    if (!v) return fallback;
    if (*v == "true" || *v == "1") return true;
    if (*v == "false" || *v == "0") return false;
    throw BadRequest(std::string("Invalid value for '") + name + "'.");
}

// An absent or empty parameter gives the fallback, which is not range-checked. Otherwise the whole
// text must be a decimal number from min to max, both included: with 1 to 100, "100" passes, while
// "101", "+5" and "5x" are refused with the text in `what`.
int IntParam(const QueryParams& q, const char* name, int fallback, int min, int max,
             const char* what) {
    const auto v = q.Get(name);
    if (!v || v->empty()) return fallback;
    int out = 0;
    auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
    // from_chars stops at the first character that is no digit and reports success, so comparing p
    // with the end is what catches "5x". A number too large for int comes back as an error in ec.
    if (ec != std::errc() || p != v->data() + v->size() || out < min || out > max)
        throw BadRequest(what);
    return out;
}

// A query list by its wire name or its camel-case twin (both are accepted).
std::vector<std::string> ListParam(const QueryParams& q, const char* snake, const char* camel) {
    auto a = q.All(snake);
    auto b = q.All(camel);
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Decodes a single path segment. The slash is looked for after decoding, so "a%2Fb" is refused
// just as "a/b" is, and an ID taken from a path can hold no separator. An empty segment is refused
// too.
std::string PathPart(std::string_view raw) {
    auto decoded = PercentDecode(raw, false);
    if (!decoded || decoded->empty() || decoded->find('/') != std::string::npos)
        throw BadRequest("Malformed request path.");
    return *decoded;
}

// substr clamps to the length of s, so a text shorter than the prefix simply compares unequal.
bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

ApiRoutes::ApiRoutes(const ServerSettings& settings, SessionTokens& tokens, Accounts& accounts,
                     StorageObjects& storage, Leaderboards& leaderboards, Rpcs& rpcs,
                     AccountDeletion& deletion, Logger& log)
    : settings_(settings),
      tokens_(tokens),
      accounts_(accounts),
      storage_(storage),
      leaderboards_(leaderboards),
      rpcs_(rpcs),
      deletion_(deletion),
      log_(log) {}

HttpResponse ApiRoutes::Handle(const HttpRequest& req) {
    // Split outside the try block, so that both catch blocks can log the path.
    const auto [path, queryText] = SplitTarget(Sv(req.target()));
    try {
        const auto query = QueryParams::Parse(queryText);
        if (!query) throw BadRequest("Malformed query string.");
        Json body = Route(req, path, *query);
        // Invalid UTF-8 in a result is replaced; without this, dump() would throw and a call that
        // had already done its work would be answered with a 500.
        return MakeResponse(req, http::status::ok,
                            body.dump(-1, ' ', false, Json::error_handler_t::replace),
                            "application/json");
    } catch (const ApiError& e) {
        // Only invalid arguments leave a log line here; the other refusals, such as 401 or 404,
        // are answered silently. ApiError derives from std::exception, so its handler has to stand
        // before the general one.
        if (e.code() == ApiCode::InvalidArgument)
            log_.Info("refused " + std::string(Sv(req.method_string())) + " " + LogSafe(path, 120) +
                      ": " + e.what());
        return MakeResponse(req, static_cast<http::status>(e.status()), e.Body(),
                            "application/json");
    } catch (const std::exception& e) {
        // The real cause goes to the log alone; the client gets a fixed text that tells nothing of
        // the server's insides.
        log_.Error("request " + LogSafe(path) + " failed: " + LogSafe(e.what()));
        const ApiError internal(ApiCode::Internal, "Internal server error.");
        return MakeResponse(req, http::status::internal_server_error, internal.Body(),
                            "application/json");
    }
}

// Decodes the Basic credentials and compares the part before the first colon with the configured
// key. What follows the colon is ignored, and without a colon the whole text counts as the user.
void ApiRoutes::RequireServerKey(const HttpRequest& req) const {
    const std::string_view auth = Sv(req[http::field::authorization]);
    if (!StartsWith(auth, "Basic "))
        throw ApiError(ApiCode::Unauthenticated, "Server key required");
    const std::string_view b64 = auth.substr(6);
    // Decoded base64 is never longer than its text, so a buffer of the same size is enough; len
    // then tells how much of it was filled.
    std::string raw(b64.size(), '\0');
    std::size_t len = 0;
    // With no characters to ignore and no end pointer given, libsodium rejects stray characters
    // and trailing text instead of stopping at them.
    if (b64.size() > 1024 ||
        sodium_base642bin(reinterpret_cast<unsigned char*>(raw.data()), raw.size(), b64.data(),
                          b64.size(), nullptr, &len, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
        throw ApiError(ApiCode::Unauthenticated, "Server key invalid");
    raw.resize(len);
    const std::string user = raw.substr(0, raw.find(':'));
    const std::string& key = settings_.serverKey;
    // An empty configured key refuses everyone rather than matching an empty user. The sizes must
    // agree before sodium_memcmp, which reads key.size() bytes from both sides and takes the same
    // time wherever they differ.
    if (key.empty() || user.size() != key.size() ||
        sodium_memcmp(user.data(), key.data(), key.size()) != 0)
        throw ApiError(ApiCode::Unauthenticated, "Server key invalid");
}

// The claims returned here are where Route takes the caller's identity from, so a route that acts
// for a user passes on who.userId and not an ID named in the request.
TokenClaims ApiRoutes::RequireSession(const HttpRequest& req) const {
    const std::string_view auth = Sv(req[http::field::authorization]);
    if (!StartsWith(auth, "Bearer "))
        throw ApiError(ApiCode::Unauthenticated, "Auth token required");
    auto claims = tokens_.Verify(auth.substr(7));
    if (!claims) throw ApiError(ApiCode::Unauthenticated, "Auth token invalid");
    return *claims;
}

// Both tokens carry the same vars, which lets a later refresh fall back on those in the refresh
// token when its body names none.
Json ApiRoutes::Session(const User& user, bool created, const Json& vars) const {
    return {{"created", created},
            {"token", tokens_.Issue(user.id, user.username, vars)},
            {"refresh_token", tokens_.IssueRefresh(user.id, user.username, vars)}};
}

// Route has already narrowed kind to three names, so the last branch stands for "google". A new
// kind let through by Route needs its own branch here, or it would be treated as Google.
Json ApiRoutes::Authenticate(std::string_view kind, const HttpRequest& req,
                             const QueryParams& query) {
    // Checked before the body is parsed and before an account can be created.
    RequireServerKey(req);
    const Json body = ParseBodyObject(req.body());
    const bool create = BoolParam(query, "create", true);
    const std::string username = query.Get("username").value_or("");
    // Vars that are missing or not an object count as empty and do not refuse the login.
    Json vars = body.contains("vars") && body["vars"].is_object() ? body["vars"] : Json::object();
    // The vars go into both tokens, so their size is bounded. It is measured on the dumped JSON
    // text, where names, quotes and braces count as well.
    if (vars.dump().size() > 2048) throw BadRequest("Session variables too large.");
    AuthResult r;
    if (kind == "device") {
        r = accounts_.AuthenticateDevice(OptString(body, "id").value_or(""), create, username);
    } else if (kind == "facebook") {
        r = accounts_.AuthenticateFacebook(OptString(body, "token").value_or(""), create, username,
                                           BoolParam(query, "sync", true));
    } else {
        r = accounts_.AuthenticateGoogle(OptString(body, "token").value_or(""), create, username);
    }
    log_.Debug(std::string("authenticated ") + std::string(kind) + " user " + r.user.id +
               (r.created ? " (new account)" : ""));
    return Session(r.user, r.created, vars);
}

// Serves both directions, with `link` choosing between them. Route passes the rest of the path
// unchecked, so an unknown kind is refused here, after the body has been parsed.
Json ApiRoutes::Link(bool link, std::string_view kind, const std::string& userId,
                     const HttpRequest& req, const QueryParams& query) {
    const Json body = ParseBodyObject(req.body());
    if (kind == "device") {
        const std::string id = OptString(body, "id").value_or("");
        link ? accounts_.LinkDevice(userId, id) : accounts_.UnlinkDevice(userId, id);
    } else if (kind == "facebook") {
        const std::string token = OptString(body, "token").value_or("");
        // "sync" is read only when linking; on an unlink even a bad value goes unnoticed.
        link ? accounts_.LinkFacebook(userId, token, BoolParam(query, "sync", true))
             : accounts_.UnlinkFacebook(userId, token);
    } else if (kind == "google") {
        const std::string token = OptString(body, "token").value_or("");
        link ? accounts_.LinkGoogle(userId, token) : accounts_.UnlinkGoogle(userId, token);
    } else {
        throw ApiError(ApiCode::NotFound, "Not Found");
    }
    return Json::object();
}

// Finds the payload text, calls the function and wraps its reply. Without "unwrap" a POST body
// must be a JSON string literal: "{\"a\":1}" in quotes gives the payload {"a":1}, while the bare
// object is refused. With "unwrap" the body is passed on as it came. A blank body gives an empty
// payload.
Json ApiRoutes::Rpc(const std::string& id, const TokenClaims& who, const HttpRequest& req,
                    const QueryParams& query) {
    std::string payload;
    // Tested before "unwrap", so a GET takes its payload from the query either way; "unwrap" then
    // affects only the reply.
    if (req.method() == http::verb::get) {
        payload = query.Get("payload").value_or("");
    } else if (query.Has("unwrap")) {
        payload = req.body();
    } else if (req.body().find_first_not_of(" \t\r\n") != std::string::npos) {
        // The body is the payload as one JSON string.
        auto parsed = ParseJson(req.body());
        if (!parsed || !parsed->is_string())
            throw BadRequest("Unable to parse request body, must be a JSON string.");
        payload = parsed->get<std::string>();
    }
    auto reply = rpcs_.Call(id, who.userId, payload);
    if (!reply) throw ApiError(ApiCode::NotFound, "RPC function not found");
    // An unwrapped reply goes out as the JSON it contains; one that does not parse is sent as a
    // JSON string instead.
    if (query.Has("unwrap")) return ParseJson(*reply).value_or(Json(*reply));
    return {{"id", id}, {"payload", *reply}};
}

// The first matching branch wins, and a known path with a method it does not serve falls through
// towards the 404 at the end. Since the session check stands in the middle, an unknown path
// without a valid token is answered with 401, not 404. A route placed above that check has to see
// to its own credentials.
Json ApiRoutes::Route(const HttpRequest& req, std::string_view path, const QueryParams& query) {
    const auto method = req.method();
    const bool get = method == http::verb::get, post = method == http::verb::post,
               put = method == http::verb::put;
    const bool del = method == http::verb::delete_;

    if (path == "/healthcheck" && get) return Json::object();

    constexpr std::string_view kAuth = "/v2/account/authenticate/";
    if (StartsWith(path, kAuth) && post) {
        const std::string_view kind = path.substr(kAuth.size());
        if (kind == "device" || kind == "facebook" || kind == "google")
            return Authenticate(kind, req, query);
        throw ApiError(ApiCode::NotFound, "Not Found");
    }
    if (path == "/v2/account/session/refresh" && post) {
        RequireServerKey(req);
        const Json body = ParseBodyObject(req.body());
        auto claims = tokens_.VerifyRefresh(OptString(body, "token").value_or(""));
        if (!claims) throw ApiError(ApiCode::Unauthenticated, "Refresh token invalid or expired.");
        // The account is looked up again so that a deleted user gets no new session and the new
        // tokens carry the present username, not the one in the old token.
        auto user = accounts_.Find(claims->userId);
        if (!user) throw ApiError(ApiCode::NotFound, "User account not found.");
        // Vars in the body replace the old ones as a whole; the two sets are not merged.
        Json vars = body.contains("vars") && body["vars"].is_object() ? body["vars"] : claims->vars;
        return Session(*user, false, vars);
    }

    // Everything below needs a session.
    const TokenClaims who = RequireSession(req);
    if (path == "/v2/session/logout" && post) {
        const Json body = ParseBodyObject(req.body());
        tokens_.Revoke(who);
        // The further tokens named in the body are revoked only when they verify and belong to the
        // same user. Others are passed over without an error, so the logout still succeeds.
        if (auto other = tokens_.Verify(OptString(body, "token").value_or(""));
            other && other->userId == who.userId)
            tokens_.Revoke(*other);
        if (auto refresh = tokens_.VerifyRefresh(OptString(body, "refresh_token").value_or(""));
            refresh && refresh->userId == who.userId)
            tokens_.Revoke(*refresh);
        return Json::object();
    }
    if (path == "/v2/account") {
        if (get) {
            auto user = accounts_.Find(who.userId);
            if (!user) throw ApiError(ApiCode::NotFound, "User account not found.");
            return accounts_.AccountJson(*user);
        }
        if (put) {
            accounts_.Update(who.userId, ParseBodyObject(req.body()));
            return Json::object();
        }
        if (del) {
            deletion_.Delete(who.userId);
            return Json::object();
        }
    }
    constexpr std::string_view kLink = "/v2/account/link/", kUnlink = "/v2/account/unlink/";
    if (StartsWith(path, kLink) && post)
        return Link(true, path.substr(kLink.size()), who.userId, req, query);
    if (StartsWith(path, kUnlink) && post)
        return Link(false, path.substr(kUnlink.size()), who.userId, req, query);

    if (path == "/v2/friend" && get) {
        const int limit = IntParam(query, "limit", 100, 1, 1000,
                                   "Invalid limit - limit must be between 1 and 1000.");
        // Stays unset unless the query names a state, since 0 is itself a valid state and cannot
        // stand for "not given".
        std::optional<int> state;
        if (query.Has("state"))
            state = IntParam(query, "state", 0, 0, 3, "Invalid state - state must be 0 to 3.");
        return accounts_.ListFriends(who.userId, limit, state, query.Get("cursor").value_or(""));
    }
    if (path == "/v2/friend/facebook" && post) {
        accounts_.ImportFacebookFriends(
            who.userId, OptString(ParseBodyObject(req.body()), "token").value_or(""));
        return Json::object();
    }
    if (path == "/v2/user" && get) {
        auto ids = ListParam(query, "ids", "ids");
        auto names = ListParam(query, "usernames", "usernames");
        auto fb = ListParam(query, "facebook_ids", "facebookIds");
        if (ids.size() + names.size() + fb.size() > settings_.limits.maxIdsPerRequest)
            throw BadRequest("Too many users requested.");
        // One malformed ID refuses the whole lookup before anything is fetched.
        for (const auto& id : ids)
            if (!IsUuid(id))
                throw BadRequest("ID '" + LogSafe(id, 40) + "' is not a valid system ID.");
        return accounts_.GetUsers(ids, names, fb);
    }

    if (path == "/v2/storage") {
        if (put) return storage_.Write(who.userId, ParseBodyObject(req.body()));
        if (post) return storage_.Read(who.userId, ParseBodyObject(req.body()));
    }
    if (path == "/v2/storage/delete" && put) {
        storage_.Delete(who.userId, ParseBodyObject(req.body()));
        return Json::object();
    }
    constexpr std::string_view kStorage = "/v2/storage/";
    // The owner may come as a second path segment or as "user_id": "/v2/storage/saves/ID" and
    // "/v2/storage/saves?user_id=ID" ask for the same list, and with neither the owner is empty. A
    // third segment is refused by PathPart. A GET on "/v2/storage/delete" lands here too and lists
    // a collection called "delete".
    if (StartsWith(path, kStorage) && get) {
        const std::string_view rest = path.substr(kStorage.size());
        const auto slash = rest.find('/');
        const std::string collection = PathPart(rest.substr(0, slash));
        const std::string owner = slash == std::string_view::npos
                                      ? query.Get("user_id").value_or("")
                                      : PathPart(rest.substr(slash + 1));
        const int limit = IntParam(query, "limit", 100, 1, 100,
                                   "Invalid limit - limit must be between 1 and 100.");
        return storage_.List(who.userId, collection, owner, limit,
                             query.Get("cursor").value_or(""));
    }

    constexpr std::string_view kBoard = "/v2/leaderboard/";
    if (StartsWith(path, kBoard)) {
        // Runs before the method is looked at, so a malformed ID gives 400 whatever the method.
        const std::string id = PathPart(path.substr(kBoard.size()));
        if (post) {
            // The record is written with the username the account has now, which may differ from
            // the one in the token.
            auto user = accounts_.Find(who.userId);
            if (!user) throw ApiError(ApiCode::NotFound, "User account not found.");
            // `record` below refers into this object, so it must stay in scope until Write
            // returns.
            const Json body = ParseBodyObject(req.body());
            // The record may come wrapped as {"record":{…}} or bare.
            const Json& record =
                body.contains("record") && body["record"].is_object() ? body["record"] : body;
            return leaderboards_.Write(who.userId, user->username, id, record);
        }
        if (get) {
            const int limit = IntParam(query, "limit", 10, 1, 100,
                                       "Invalid limit - limit must be between 1 and 100.");
            auto owners = ListParam(query, "owner_ids", "ownerIds");
            // The bound counts the owners given under both spellings together.
            if (owners.size() > settings_.limits.maxIdsPerRequest)
                throw BadRequest("Too many owner IDs.");
            return leaderboards_.List(id, owners, limit, query.Get("cursor").value_or(""));
        }
        if (del) {
            leaderboards_.Delete(who.userId, id);
            return Json::object();
        }
    }

    constexpr std::string_view kRpc = "/v2/rpc/";
    if (StartsWith(path, kRpc) && (get || post))
        return Rpc(PathPart(path.substr(kRpc.size())), who, req, query);

    // Also the answer for a known path with a method that has no branch; there is no separate 405.
    throw ApiError(ApiCode::NotFound, "Not Found");
}

}  // namespace qgs
