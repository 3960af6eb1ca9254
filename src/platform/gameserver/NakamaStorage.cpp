/*
 * Turns storage reads, writes and deletes into one JSON request each and turns the client's answer
 * into a result or status. Each operation copies the session under the lock, builds its body, and
 * gives the client a callback that holds what it needs by value and uses no member. signIn has to
 * come first: without a session the call is still made, with a default GameSession, and the
 * callback reports "no session" whatever came back.
 */
#include "platform/gameserver/NakamaStorage.h"

#include <nlohmann/json.hpp>

#include "platform/gameserver/NakamaJson.h"

namespace platform {

using nlohmann::json;

namespace {

// Owner read and owner write: the saves are nobody else's business.
constexpr int kOwnerOnly = 1;

}  // namespace

void NakamaStorage::signIn(const GameSession& session) {
    std::lock_guard lock(mutex_);
    session_ = session;
}

// Returns a copy, so the lock is free again before the client is called and a sign-in on another
// thread cannot alter a request being built.
std::optional<GameSession> NakamaStorage::session() const {
    std::lock_guard lock(mutex_);
    return session_;
}

void NakamaStorage::read(std::vector<StorageObjectId> ids, ReadDone done) {
    auto current = session();
    json objectIds = json::array();
    for (const auto& id : ids)
        objectIds.push_back(
            {{"collection", id.collection}, {"key", id.key}, {"user_id", id.userId}});
    client_.call("POST", "/v2/storage", json{{"object_ids", objectIds}}.dump(),
                 current.value_or(GameSession{}),
                 [ids = std::move(ids), done = std::move(done), signedIn = current.has_value()](
                     std::optional<std::string> error, std::string body) {
                     StorageReadResult result;
                     // The flag dates from the start of the read, so a sign-in made while it was
                     // running does not change this answer.
                     if (!signedIn) error = "no session";
                     // With exceptions off, bad JSON parses to a discarded value, which is no
                     // object and so ends as "bad reply".
                     const json reply = error ? json() : json::parse(body, nullptr, false);
                     if (error) {
                         result.status = {false, *error};
                     } else if (!reply.is_object()) {
                         result.status = {false, "bad reply: not a JSON object"};
                     } else {
                         const json& objects = jsonMember(reply, "objects");
                         // In the order asked; the server may answer in any.
                         for (const auto& id : ids) {
                             if (!objects.is_array()) break;
                             // All three parts must match, and an id without a match is skipped,
                             // so the result can be shorter than the request: asked A, B, C with a
                             // reply of C, A gives A, C. Match results by key, not by position.
                             for (const json& o : objects) {
                                 if (jsonText(o, "collection") != id.collection ||
                                     jsonText(o, "key") != id.key ||
                                     jsonText(o, "user_id") != id.userId)
                                     continue;
                                 result.objects.push_back(
                                     {id.collection, id.key, id.userId, jsonText(o, "value")});
                                 break;
                             }
                         }
                     }
                     if (done) done(std::move(result));
                 });
}

void NakamaStorage::write(std::vector<StorageWrite> objects, Done done) {
    auto current = session();
    json list = json::array();
    for (const auto& o : objects)
        list.push_back({{"collection", o.collection},
                        {"key", o.key},
                        {"value", o.value},
                        {"permission_read", kOwnerOnly},
                        {"permission_write", kOwnerOnly}});
    client_.call("PUT", "/v2/storage", json{{"objects", list}}.dump(),
                 current.value_or(GameSession{}),
                 [done = std::move(done), signedIn = current.has_value()](
                     std::optional<std::string> error, std::string) {
                     if (!signedIn) error = "no session";
                     if (done) done(StorageStatus{!error, error.value_or("")});
                 });
}

void NakamaStorage::remove(std::vector<StorageObjectId> ids, Done done) {
    auto current = session();
    json list = json::array();
    std::optional<std::string> refusal;
    for (const auto& id : ids) {
        // One foreign id refuses the whole batch; an empty userId counts as the session user's
        // own.
        if (current && !id.userId.empty() && id.userId != current->userId)
            refusal = "not the owner";
        list.push_back({{"collection", id.collection}, {"key", id.key}});
    }
    // This also makes signedIn false, so the callback has to test the refusal first or it would
    // report "no session".
    if (refusal) current.reset();  // nothing is sent; answered below
    client_.call("PUT", "/v2/storage/delete", json{{"object_ids", list}}.dump(),
                 current.value_or(GameSession{}),
                 [done = std::move(done), signedIn = current.has_value(), refusal](
                     std::optional<std::string> error, std::string) {
                     if (refusal)
                         error = refusal;
                     else if (!signedIn)
                         error = "no session";
                     if (done) done(StorageStatus{!error, error.value_or("")});
                 });
}

}  // namespace platform
