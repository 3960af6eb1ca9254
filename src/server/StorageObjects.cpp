/*
 * Keeps JSON values in the storage table, one row per collection, key and user. Each method
 * validates its input and throws on bad input, then works through prepared statements. Write and
 * Delete loop over a batch inside one transaction and commit only after the last entry, so a throw
 * on the way skips the commit. Read and List filter by the read permission in SQL, while Write and
 * Delete test the write permission on the row they find. The version handed out by Write, Read and
 * List can be passed back to Write or Delete, to refuse the change if the value has changed since.
 */
#include "server/StorageObjects.h"

#include <sodium.h>

#include "server/ApiError.h"
#include "server/Secret.h"
#include "server/SessionTokens.h"

namespace qgs {

namespace {

// The owner Read assumes when an entry names no user.
constexpr const char* kSystemUser = "00000000-0000-0000-0000-000000000000";

// A 16-byte unkeyed BLAKE2b hash as 32 hex digits, plus room for the terminating zero. It depends
// on the value's text alone: writing the same text again keeps the version, while a change of
// spacing alters it.
std::string VersionOf(const std::string& value) {
    unsigned char hash[16];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(value.data()),
                       value.size(), nullptr, 0);
    char hex[33];
    sodium_bin2hex(hex, sizeof hex, hash, sizeof hash);
    return hex;
}

// The limit counts bytes, not characters, so a name of two-byte UTF-8 letters can hold 64 of them.
void CheckName(const std::string& v, const char* what) {
    if (v.empty() || v.size() > 128)
        throw BadRequest(std::string("Invalid ") + what + ", must be 1-128 bytes.");
}

// The result refers into the request or to the shared empty array, so the request must outlive it.
// A missing or null field counts as empty, which Write rejects and Read and Delete accept as
// nothing to do. Checking the entries here lets the callers look up fields without testing for an
// object again.
const Json& ArrayField(const Json& request, const char* name, std::size_t max) {
    static const Json kEmpty = Json::array();
    auto it = request.find(name);
    if (it == request.end() || it->is_null()) return kEmpty;
    if (!it->is_array()) throw BadRequest(std::string("Field '") + name + "' must be an array.");
    if (it->size() > max) throw BadRequest(std::string("Too many entries in '") + name + "'.");
    for (const auto& e : *it)
        if (!e.is_object())
            throw BadRequest(std::string("Entries of '") + name + "' must be objects.");
    return *it;
}

// Columns are taken by position, so the SELECT lists in Read and List must both keep this order of
// nine. The value goes out as JSON text inside a string, not as a nested object.
Json ObjectJson(const Statement& st) {
    return {{"collection", st.Text(0)},
            {"key", st.Text(1)},
            {"user_id", st.Text(2)},
            {"value", st.Text(3)},
            {"version", st.Text(4)},
            {"permission_read", st.Int(5)},
            {"permission_write", st.Int(6)},
            {"create_time", Rfc3339(st.Int(7))},
            {"update_time", Rfc3339(st.Int(8))}};
}

}  // namespace

StorageObjects::StorageObjects(Database& db, const ServerLimits& limits, Clock clock)
    : db_(db), limits_(limits), clock_(std::move(clock)) {}

Json StorageObjects::Write(const std::string& userId, const Json& request) {
    const Json& objects = ArrayField(request, "objects", limits_.maxObjectsPerRequest);
    if (objects.empty()) throw BadRequest("No objects were submitted.");
    // One time serves the whole batch, so all objects written together carry the same update time.
    const std::int64_t now = clock_();
    Json acks = Json::array();
    Database::Transaction tx(db_);
    for (const auto& o : objects) {
        const std::string collection = OptString(o, "collection").value_or("");
        const std::string key = OptString(o, "key").value_or("");
        const std::string value = OptString(o, "value").value_or("");
        const std::string version = OptString(o, "version").value_or("");
        const std::int64_t read = OptInt(o, "permission_read").value_or(1);
        const std::int64_t write = OptInt(o, "permission_write").value_or(1);
        CheckName(collection, "collection");
        CheckName(key, "key");
        // The size is tested first, so that oversized text is not parsed.
        if (value.size() > limits_.maxStorageValueBytes) throw BadRequest("Value too large.");
        if (!IsJsonObjectText(value)) throw BadRequest("Value must be a JSON object.");
        if (read < 0 || read > 2) throw BadRequest("Invalid read permission, must be 0, 1 or 2.");
        if (write < 0 || write > 1) throw BadRequest("Invalid write permission, must be 0 or 1.");

        // The lookup runs inside the transaction and once per entry, so an entry that repeats an
        // earlier key of the batch is checked against the row just written.
        auto cur = db_.Prepare(
            "SELECT version, write, create_time FROM storage WHERE collection = ? AND key = ? "
            "AND user_id = ?");
        cur.Bind(1, collection).Bind(2, key).Bind(3, userId);
        std::int64_t created = now;
        if (cur.Step()) {
            // This comes before the version check: a row stored with write permission 0 refuses
            // later writes and deletes by its owner, even with the right version. The permission
            // in the new entry does not matter here.
            if (cur.Int(1) == 0)
                throw ApiError(ApiCode::PermissionDenied,
                               "Storage write rejected - permission denied.");
            // An empty version writes unconditionally, "*" writes only if no row exists yet, and
            // other text must equal the stored version. The branch below covers the last case when
            // there is no row to match.
            if (version == "*" || (!version.empty() && version != cur.Text(0)))
                throw BadRequest("Storage write rejected - version check failed.");
            // The acknowledgement must report the original creation time. The upsert leaves
            // create_time out of its update list for the same reason.
            created = cur.Int(2);
        } else if (!version.empty() && version != "*") {
            throw BadRequest("Storage write rejected - version check failed.");
        }
        const std::string newVersion = VersionOf(value);
        auto st = db_.Prepare(
            "INSERT INTO storage (collection, key, user_id, value, version, read, write, "
            "create_time, update_time) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (collection, key, user_id) DO UPDATE "
            "SET "
            "value = excluded.value, version = excluded.version, read = excluded.read, write = "
            "excluded.write, "
            "update_time = excluded.update_time");
        st.Bind(1, collection).Bind(2, key).Bind(3, userId).Bind(4, value).Bind(5, newVersion);
        st.Bind(6, read).Bind(7, write).Bind(8, created).Bind(9, now);
        st.Run();
        acks.push_back({{"collection", collection},
                        {"key", key},
                        {"version", newVersion},
                        {"user_id", userId},
                        {"create_time", Rfc3339(created)},
                        {"update_time", Rfc3339(now)}});
    }
    tx.Commit();
    return {{"acks", acks}};
}

// Objects that are absent or not readable by the caller are left out without an error, so the
// reply can be shorter than the request and its entries must be matched by key, not by position.
Json StorageObjects::Read(const std::string& userId, const Json& request) {
    const Json& ids = ArrayField(request, "object_ids", limits_.maxObjectsPerRequest);
    Json objects = Json::array();
    for (const auto& id : ids) {
        const std::string collection = OptString(id, "collection").value_or("");
        const std::string key = OptString(id, "key").value_or("");
        std::string owner = OptString(id, "user_id").value_or("");
        CheckName(collection, "collection");
        CheckName(key, "key");
        if (owner.empty())
            owner = kSystemUser;
        else if (!IsUuid(owner))
            throw BadRequest("Invalid user ID.");
        // The owner sees what is readable at all; anyone else only public objects.
        auto st = db_.Prepare(
            "SELECT collection, key, user_id, value, version, read, write, create_time, "
            "update_time FROM storage "
            "WHERE collection = ? AND key = ? AND user_id = ? AND (read = 2 OR (read = 1 AND "
            "user_id = ?))");
        st.Bind(1, collection).Bind(2, key).Bind(3, owner).Bind(4, userId);
        if (st.Step()) objects.push_back(ObjectJson(st));
    }
    return {{"objects", objects}};
}

// Only the caller's own rows can match, as the owner is always userId. Unlike in Write, "*" has no
// special meaning: it is compared as an ordinary version.
void StorageObjects::Delete(const std::string& userId, const Json& request) {
    const Json& ids = ArrayField(request, "object_ids", limits_.maxObjectsPerRequest);
    Database::Transaction tx(db_);
    for (const auto& id : ids) {
        const std::string collection = OptString(id, "collection").value_or("");
        const std::string key = OptString(id, "key").value_or("");
        const std::string version = OptString(id, "version").value_or("");
        CheckName(collection, "collection");
        CheckName(key, "key");
        auto cur = db_.Prepare(
            "SELECT version, write FROM storage WHERE collection = ? AND key = ? AND user_id = ?");
        cur.Bind(1, collection).Bind(2, key).Bind(3, userId);
        // Deleting what is not there succeeds, unless the entry names a version; then the expected
        // row is gone and the whole batch fails.
        if (!cur.Step()) {
            if (!version.empty())
                throw BadRequest("Storage delete rejected - version check failed.");
            continue;
        }
        if (cur.Int(1) == 0)
            throw ApiError(ApiCode::PermissionDenied,
                           "Storage delete rejected - permission denied.");
        if (!version.empty() && version != cur.Text(0))
            throw BadRequest("Storage delete rejected - version check failed.");
        auto st =
            db_.Prepare("DELETE FROM storage WHERE collection = ? AND key = ? AND user_id = ?");
        st.Bind(1, collection).Bind(2, key).Bind(3, userId);
        st.Run();
    }
    tx.Commit();
}

// Pages by position in the sort order, not by a row count: the cursor encodes "user_id/key" of the
// last row returned, and the next page starts after it. Rows added or removed on earlier pages
// therefore shift nothing. An empty ownerId lists the objects of all owners.
Json StorageObjects::List(const std::string& callerId, const std::string& collection,
                          const std::string& ownerId, int limit, const std::string& cursor) {
    CheckName(collection, "collection");
    if (!ownerId.empty() && !IsUuid(ownerId)) throw BadRequest("Invalid user ID.");
    std::string after;
    if (!cursor.empty()) {
        auto decoded = Base64UrlDecode(cursor);
        // A 36-character owner, the slash and a 128-byte key make 165 bytes, so such cursors fit
        // well within the bound.
        if (!decoded || decoded->empty() || decoded->size() > 300)
            throw BadRequest("Malformed cursor was used.");
        after = *decoded;
    }
    // Comparing the joined text follows the same order as ORDER BY user_id, key as long as user
    // ids have equal length. Changing either one alone would make pages skip or repeat rows.
    auto st = db_.Prepare(
        "SELECT collection, key, user_id, value, version, read, write, create_time, update_time "
        "FROM storage "
        "WHERE collection = ? AND (? = '' OR user_id = ?) AND (read = 2 OR (read = 1 AND user_id = "
        "?)) "
        "AND (user_id || '/' || key) > ? ORDER BY user_id, key LIMIT ?");
    st.Bind(1, collection).Bind(2, ownerId).Bind(3, ownerId).Bind(4, callerId).Bind(5, after);
    // One row more than asked for shows whether another page exists. With limit 2 and three rows,
    // the third step finds two objects collected and returns them with a cursor for the second;
    // with just two rows, the loop ends and no cursor is sent.
    st.Bind(6, static_cast<std::int64_t>(limit + 1));
    Json objects = Json::array();
    std::string last;
    while (st.Step()) {
        if (static_cast<int>(objects.size()) == limit) {
            return {{"objects", objects}, {"cursor", Base64UrlEncode(last)}};
        }
        objects.push_back(ObjectJson(st));
        last = st.Text(2) + "/" + st.Text(1);
    }
    return {{"objects", objects}};
}

}  // namespace qgs
