/*
 * Turns account, friend, procedure and leaderboard calls into HTTP requests and their JSON replies
 * into result structs. Calls made under a session pass through call(), which adds the bearer
 * token, and then send(); authenticate() goes straight to send() with the server key, as it has no
 * session yet. send() reduces a reply to an optional error and a body, and hands both to post_, so
 * parsing and the caller's callback run wherever post_ runs them. The answer handlers hold copies
 * of what they need and not the client itself.
 */
#include "platform/gameserver/NakamaClient.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "platform/gameserver/Base64.h"
#include "platform/gameserver/BeastHttp.h"
#include "platform/gameserver/IoThread.h"
#include "platform/gameserver/NakamaJson.h"
#include "platform/gameserver/NakamaSocket.h"
#include "platform/gameserver/SessionToken.h"

namespace platform {

using nlohmann::json;

namespace {

// The answer of a call whose reply is one JSON object: `read` fills the
// result from it; a failed call or any other reply becomes the result's error.
template <class Result, class Read>
NakamaClient::ApiDone objectAnswer(std::function<void(Result)> done, Read read) {
    return [done = std::move(done), read = std::move(read)](std::optional<std::string> error,
                                                            std::string body) {
        Result result;
        if (error) {
            result.error = *error;
        } else {
            // With exceptions off, malformed or empty text parses to a discarded value, which is
            // not an object and so ends in the error below.
            const json reply = json::parse(body, nullptr, false);
            if (!reply.is_object()) {
                result.error = "bad reply: not a JSON object";
            } else {
                // Set before read runs, so a reader that finds its fields absent and returns early
                // still leaves a successful, emptier result.
                result.ok = true;
                read(result, reply);
            }
        }
        if (done) done(std::move(result));
    };
}

// The body that names an identity: a device by id, the social ones by token.
std::string identityBody(const AuthRequest& identity) {
    // A device credential "abc" becomes {"id":"abc"}; with another method it is {"token":"abc"}.
    // dump() does the escaping.
    json body = json::object();
    body[identity.method == AuthMethod::Device ? "id" : "token"] = identity.credential;
    return body.dump();
}

}  // namespace

// Gives nullopt for success, otherwise a text that is not empty, so callers can test the optional
// alone.
std::optional<std::string> httpError(const HttpReply& reply) {
    if (!reply.received) return reply.error.empty() ? std::string("unreachable") : reply.error;
    if (reply.status >= 200 && reply.status < 300) return std::nullopt;
    const json body = json::parse(reply.body, nullptr, false);
    if (body.is_object()) {
        // "message" wins over "error", and empty or non-string values are passed over. A 404 with
        // {"message":"","error":"gone"} gives "gone"; a 502 with an HTML body gives "HTTP 502".
        for (const char* key : {"message", "error"}) {
            auto it = body.find(key);
            if (it != body.end() && it->is_string() && !it->get<std::string>().empty())
                return it->get<std::string>();
        }
    }
    return "HTTP " + std::to_string(reply.status);
}

// Without a post function, answers run in place on the thread that delivers them. http_ is built
// from io_ and options_, so both must be declared before it in the class.
NakamaClient::NakamaClient(GameServerOptions options, Post post)
    : options_(std::move(options)),
      post_(post ? std::move(post) : Post([](std::function<void()> f) { f(); })),
      io_(std::make_unique<IoThread>()),
      http_(std::make_unique<BeastHttp>(io_->context(), options_.host, options_.port,
                                        options_.requestTimeout)) {}

// Resetting io_ joins the network thread, so the client must not be destroyed on that thread, for
// instance from a callback that runs there in place.
NakamaClient::~NakamaClient() {
    // The network thread goes first, so no handler outlives the transport.
    io_.reset();
}

void NakamaClient::send(HttpCall httpCall, ApiDone done) {
    // A copy, so the reply handler does not reach back into the client for it.
    Post post = post_;
    http_->send(std::move(httpCall), [post, done = std::move(done)](HttpReply reply) {
        auto error = httpError(reply);
        post([done, error, body = std::move(reply.body)]() mutable {
            if (done) done(error, std::move(body));
        });
    });
}

void NakamaClient::call(const std::string& method, const std::string& target,
                        const std::string& body, const GameSession& session, ApiDone done) {
    // Refused without a request, yet still through post_, so the caller gets this answer by the
    // same route as the others. Only an empty token is caught here; expiry is not checked.
    if (session.token.empty()) {
        post_([done = std::move(done)] {
            if (done) done(std::string("invalid session"), {});
        });
        return;
    }
    HttpCall httpCall;
    httpCall.method = method;
    httpCall.target = target;
    httpCall.body = body;
    httpCall.headers.push_back({"Authorization", "Bearer " + session.token});
    send(std::move(httpCall), std::move(done));
}

void NakamaClient::authenticate(const AuthRequest& request, AuthDone done) {
    HttpCall httpCall;
    httpCall.method = "POST";
    // create is sent in each request, so it opens the query with "?" and the optional parameters
    // can follow with "&".
    httpCall.target = std::string("/v2/account/authenticate/") + authMethodName(request.method) +
                      "?create=" + (request.create ? "true" : "false");
    if (!request.username.empty()) httpCall.target += "&username=" + urlEncode(request.username);
    if (request.method == AuthMethod::Facebook)
        httpCall.target += std::string("&sync=") + (request.importFriends ? "true" : "false");
    // Basic authentication joins user and password with a colon; the server key is the user and
    // the password is empty, hence the trailing colon.
    httpCall.headers.push_back(
        {"Authorization", "Basic " + base64Encode(options_.serverKey + ":")});
    httpCall.body = identityBody(request);
    // Copied when the call is made: a listener set later does not hear of this log-in.
    auto listener = listener_;
    send(std::move(httpCall),
         [done = std::move(done), listener](std::optional<std::string> error, std::string body) {
             AuthResult result;
             if (error) {
                 result.error = *error;
             } else {
                 const json reply = json::parse(body, nullptr, false);
                 const std::string token = jsonText(reply, "token");
                 auto session = readSessionToken(token);
                 if (!session) {
                     // A successful HTTP status is not enough: without a readable token the log-in
                     // counts as failed.
                     result.error = "bad reply: no session token";
                 } else {
                     result.ok = true;
                     result.session = std::move(*session);
                 }
             }
             // The listener must come before done, because the result, session included, is moved
             // into done.
             if (result.ok && listener) listener(result.session);
             if (done) done(std::move(result));
         });
}

// Decided locally from the token and this machine's clock, with no request, so a session the
// server has ended early can still be restored here.
std::optional<GameSession> NakamaClient::restoreSession(const std::string& token) const {
    auto session = readSessionToken(token);
    if (!session || session->expiredAt(unixNow())) return std::nullopt;
    return session;
}

namespace {

// For calls where only success matters: the reply body is ignored, and ok is true exactly when
// there is no error.
NakamaClient::ApiDone plainAnswer(GameServerClient::Done done) {
    return [done = std::move(done)](std::optional<std::string> error, std::string) {
        if (done) done(CallResult{!error, error.value_or("")});
    };
}

}  // namespace

void NakamaClient::link(const GameSession& session, const AuthRequest& identity, Done done) {
    // There is no create parameter here, so sync opens the query with "?".
    std::string target = std::string("/v2/account/link/") + authMethodName(identity.method);
    if (identity.method == AuthMethod::Facebook)
        target += std::string("?sync=") + (identity.importFriends ? "true" : "false");
    call("POST", target, identityBody(identity), session, plainAnswer(std::move(done)));
}

void NakamaClient::unlink(const GameSession& session, const AuthRequest& identity, Done done) {
    call("POST", std::string("/v2/account/unlink/") + authMethodName(identity.method),
         identityBody(identity), session, plainAnswer(std::move(done)));
}

void NakamaClient::deleteAccount(const GameSession& session, Done done) {
    call("DELETE", "/v2/account", "", session, plainAnswer(std::move(done)));
}

void NakamaClient::updateDisplayName(const GameSession& session, const std::string& displayName,
                                     Done done) {
    call("PUT", "/v2/account", json{{"display_name", displayName}}.dump(), session,
         plainAnswer(std::move(done)));
}

// The payload {"a":1} travels as "{\"a\":1}", quoted and escaped. The reply is an object whose
// "payload" member is handed on as text, not parsed here.
void NakamaClient::rpc(const GameSession& session, const std::string& id,
                       const std::string& payload, RpcDone done) {
    // The gateway takes the payload as one JSON string.
    call("POST", "/v2/rpc/" + urlEncode(id), json(payload).dump(), session,
         objectAnswer<RpcResult>(std::move(done), [](RpcResult& result, const json& reply) {
             result.payload = jsonText(reply, "payload");
         }));
}

namespace {

// Friend entries wrap the user in a "user" member beside a state, while plain user lists hold the
// users directly; the flag picks the shape.
NakamaClient::ApiDone usersAnswer(GameServerClient::UsersDone done, bool friends) {
    return objectAnswer<UsersResult>(
        std::move(done), [friends](UsersResult& result, const json& reply) {
            auto list = reply.find(friends ? "friends" : "users");
            // A missing list is no error: the result stays ok with no users.
            if (list == reply.end() || !list->is_array()) return;
            // An entry whose state cannot be read counts as 0 and is kept; one without a user
            // object is skipped.
            for (const json& item : *list) {
                const json& user = friends ? jsonMember(item, "user") : item;
                // 0 is a mutual friend; invitations and blocks are not friends.
                if (friends && jsonInt(item, "state").value_or(0) != 0) continue;
                if (!user.is_object()) continue;
                result.users.push_back(readUser(user));
            }
        });
}

}  // namespace

void NakamaClient::listFriends(const GameSession& session, UsersDone done) {
    // Asks for one page of at most 100 friends. The state filter is in the query and is checked
    // again when the reply is read.
    call("GET", "/v2/friend?limit=100&state=0", {}, session, usersAnswer(std::move(done), true));
}

void NakamaClient::getUsers(const GameSession& session, const std::vector<std::string>& ids,
                            UsersDone done) {
    // Each id adds its own parameter, so a and b give "/v2/user?ids=a&ids=b&". An empty list still
    // sends the request, with no ids.
    std::string target = "/v2/user?";
    for (const std::string& id : ids)
        target += "ids=" + urlEncode(id) + "&";
    call("GET", target, {}, session, usersAnswer(std::move(done), false));
}

// The socket receives copies of the connection settings and no reference to this client.
std::unique_ptr<RealtimeSocket> NakamaClient::createSocket(int reconnectCount) {
    SocketOptions socketOptions;
    socketOptions.host = options_.host;
    socketOptions.port = options_.port;
    socketOptions.requestTimeout = options_.requestTimeout;
    socketOptions.reconnectCount = reconnectCount;
    return std::make_unique<NakamaSocket>(socketOptions);
}

void NakamaClient::writeLeaderboardRecord(const GameSession& session, const std::string& boardId,
                                          std::int64_t score, std::int64_t subscore,
                                          const std::optional<std::string>& metadata,
                                          WriteDone done) {
    // Scores go out as decimal strings, because a JSON reader that uses doubles would round large
    // 64-bit values: 9007199254740993 would become 9007199254740992. Metadata is left out when
    // unset, but an empty string is sent.
    json body{{"score", std::to_string(score)}, {"subscore", std::to_string(subscore)}};
    if (metadata) body["metadata"] = *metadata;
    call("POST", "/v2/leaderboard/" + urlEncode(boardId), body.dump(), session,
         objectAnswer<LeaderboardWriteResult>(
             std::move(done), [](LeaderboardWriteResult& result, const json& record) {
                 result.record = readRecord(record);
             }));
}

void NakamaClient::listLeaderboardRecords(const GameSession& session, const std::string& boardId,
                                          const std::vector<std::string>& ownerIds, int limit,
                                          ListDone done) {
    // A limit of 0 or less is sent as 1, so the top list can hold one record even then.
    std::string target = "/v2/leaderboard/" + urlEncode(boardId) +
                         "?limit=" + std::to_string(limit > 0 ? limit : 1) + "&";
    for (const std::string& owner : ownerIds)
        target += "owner_ids=" + urlEncode(owner) + "&";
    call("GET", target, {}, session,
         objectAnswer<LeaderboardListResult>(
             std::move(done), [](LeaderboardListResult& result, const json& list) {
                 for (const char* key : {"records", "owner_records"}) {
                     // The first letter tells the two keys apart: "records" fills the top list,
                     // "owner_records" the owners' list. If either is missing, its list stays
                     // empty and the result is still ok.
                     auto& into = key[0] == 'r' ? result.records : result.ownerRecords;
                     auto it = list.find(key);
                     if (it == list.end() || !it->is_array()) continue;
                     for (const json& record : *it)
                         if (record.is_object()) into.push_back(readRecord(record));
                 }
             }));
}

}  // namespace platform
