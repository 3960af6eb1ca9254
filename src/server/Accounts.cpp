/*
 * Keeps player accounts in the users, user_devices and user_edges tables, and turns a device id or
 * a provider token into one of them. Signing in looks for the identity first and creates an
 * account only when asked to; linking and unlinking move identities on and off an existing
 * account, which must keep at least one. Provider tokens pass through Identity, which finds the
 * configured entry they belong to, and its id is what gets stored. Refusals are thrown as API
 * errors, and the checks come before the writes they guard.
 */
#include "server/Accounts.h"

#include <sodium.h>

#include "server/ApiError.h"
#include "server/Secret.h"
#include "server/SessionTokens.h"

#include <algorithm>

namespace qgs {

namespace {

// ReadUser reads these by position, so a change of order or number here has to be made there too.
// COALESCE turns an unlinked NULL into an empty string, which IdentityCount and UserJson take to
// mean "no link".
constexpr const char* kUserColumns =
    "id, username, display_name, avatar_url, lang_tag, location, timezone, "
    "COALESCE(facebook_id, ''), COALESCE(google_id, ''), create_time, update_time";

// Expects a statement that selects kUserColumns and has already stepped onto a row.
User ReadUser(const Statement& st) {
    User u;
    u.id = st.Text(0);
    u.username = st.Text(1);
    u.displayName = st.Text(2);
    u.avatarUrl = st.Text(3);
    u.langTag = st.Text(4);
    u.location = st.Text(5);
    u.timezone = st.Text(6);
    u.facebookId = st.Text(7);
    u.googleId = st.Text(8);
    u.createTime = st.Int(9);
    u.updateTime = st.Int(10);
    return u;
}

// The bound is exclusive and leaves out the array's terminator, so the index runs from 0 to 51
// over the 52 letters.
std::string RandomUsername() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string name(10, 'a');
    for (char& c : name)
        c = kLetters[randombytes_uniform(sizeof kLetters - 1)];
    return name;
}

// An absent field passes. The limit counts bytes, so a UTF-8 character outside ASCII uses up more
// than one.
void CheckLength(const std::optional<std::string>& v, std::size_t max, const char* what) {
    if (v && v->size() > max)
        throw BadRequest(std::string(what) + " invalid, must be at most " + std::to_string(max) +
                         " bytes.");
}

}  // namespace

void ValidateUsername(const std::string& username) {
    if (username.empty() || username.size() > 128)
        throw BadRequest("Username invalid, must be 1-128 bytes.");
    // Read as unsigned so that UTF-8 bytes from 0x80 up do not turn negative where char is signed
    // and fail the test against 0x20.
    for (unsigned char c : username)
        if (c < 0x20 || c == 0x7f || c == ' ')
            throw BadRequest("Username invalid, no spaces or control characters allowed.");
}

Accounts::Accounts(Database& db, const ServerContent& content, Clock clock)
    : db_(db), content_(content), clock_(std::move(clock)) {}

// The column is joined into the SQL because a placeholder can stand for a value but not for a
// name; the value itself is bound.
std::optional<User> Accounts::FindBy(const char* column, const std::string& value) {
    // `column` is one of our own fixed names, never outside text.
    auto st =
        db_.Prepare(std::string("SELECT ") + kUserColumns + " FROM users WHERE " + column + " = ?");
    st.Bind(1, value);
    if (!st.Step()) return std::nullopt;
    return ReadUser(st);
}

std::optional<User> Accounts::Find(const std::string& userId) {
    return FindBy("id", userId);
}

// Goes from the device row to the account id and then through Find, so a device without a user row
// also gives nothing.
std::optional<User> Accounts::FindByDevice(const std::string& deviceId) {
    auto st = db_.Prepare("SELECT user_id FROM user_devices WHERE id = ?");
    st.Bind(1, deviceId);
    if (!st.Step()) return std::nullopt;
    return Find(st.Text(0));
}

// A wanted name is validated and refused if taken. An empty one asks for a random name, with 16
// tries before giving up with an internal error. The result is not reserved, so Create calls this
// inside the transaction that inserts the row.
std::string Accounts::FreeUsername(const std::string& wanted) {
    if (!wanted.empty()) {
        ValidateUsername(wanted);
        if (FindBy("username", wanted))
            throw ApiError(ApiCode::AlreadyExists, "Username is already in use.");
        return wanted;
    }
    for (int i = 0; i < 16; ++i) {
        std::string name = RandomUsername();
        if (!FindBy("username", name)) return name;
    }
    throw ApiError(ApiCode::Internal, "Error finding a free username.");
}

// Inserts the user and its first identity in one transaction, so no account is committed without a
// way to sign in. `column` is either "device", which is no column but selects the user_devices
// table, or the users column that takes `value`. A display name over 255 bytes is cut here,
// whereas Update refuses it.
User Accounts::Create(const std::string& username, const char* column, const std::string& value,
                      const std::string& displayName) {
    Database::Transaction tx(db_);
    User u;
    u.id = RandomUuid();
    u.username = FreeUsername(username);
    u.displayName = displayName.substr(0, 255);
    u.createTime = u.updateTime = clock_();
    auto st = db_.Prepare(
        "INSERT INTO users (id, username, display_name, create_time, update_time) VALUES (?, ?, ?, "
        "?, ?)");
    st.Bind(1, u.id)
        .Bind(2, u.username)
        .Bind(3, u.displayName)
        .Bind(4, u.createTime)
        .Bind(5, u.updateTime);
    st.Run();
    // Compared as a string_view to test the characters; comparing the bare pointers would test
    // addresses.
    if (std::string_view(column) == "device") {
        auto d = db_.Prepare("INSERT INTO user_devices (id, user_id) VALUES (?, ?)");
        d.Bind(1, value).Bind(2, u.id);
        d.Run();
    } else {
        auto s = db_.Prepare(std::string("UPDATE users SET ") + column + " = ? WHERE id = ?");
        s.Bind(1, value).Bind(2, u.id);
        s.Run();
        (std::string_view(column) == "facebook_id" ? u.facebookId : u.googleId) = value;
    }
    tx.Commit();
    return u;
}

// Returns a reference into `list`, so it is good only as long as that list is. An empty token is a
// bad request, an unknown one an authentication failure.
const TestIdentity& Accounts::Identity(const std::vector<TestIdentity>& list,
                                       const std::string& token, const char* kind) {
    if (token.empty()) throw BadRequest(std::string(kind) + " token is required.");
    // sodium_memcmp takes one length for both sides, so the sizes must match first. Its running
    // time does not tell how many leading bytes agreed.
    for (const auto& id : list) {
        if (id.token.size() == token.size() &&
            sodium_memcmp(id.token.data(), token.data(), token.size()) == 0)
            return id;
    }
    throw ApiError(ApiCode::Unauthenticated,
                   std::string("Could not authenticate ") + kind + " profile.");
}

// `username` matters only when an account is created; a known device signs in to its account
// whatever name is passed. The second field of the result tells the two cases apart.
AuthResult Accounts::AuthenticateDevice(const std::string& deviceId, bool create,
                                        const std::string& username) {
    if (deviceId.size() < 10 || deviceId.size() > 128)
        throw BadRequest("Device ID invalid, must be 10-128 bytes.");
    if (auto u = FindByDevice(deviceId)) return {*u, false};
    if (!create) throw ApiError(ApiCode::NotFound, "User account not found.");
    return {Create(username, "device", deviceId, ""), true};
}

AuthResult Accounts::AuthenticateFacebook(const std::string& token, bool create,
                                          const std::string& username, bool importFriends) {
    const TestIdentity& id = Identity(content_.facebook, token, "Facebook");
    AuthResult r;
    if (auto u = FindBy("facebook_id", id.id)) {
        r = {*u, false};
    } else {
        if (!create) throw ApiError(ApiCode::NotFound, "User account not found.");
        r = {Create(username, "facebook_id", id.id, id.name), true};
    }
    // Runs for found and new accounts alike, and only now because the edges need the account's id.
    if (importFriends) ImportFacebookFriends(r.user.id, id);
    return r;
}

// Same path as the Facebook sign-in, without friends: the id from the matched entry is looked up,
// and its name becomes the display name of a new account.
AuthResult Accounts::AuthenticateGoogle(const std::string& token, bool create,
                                        const std::string& username) {
    const TestIdentity& id = Identity(content_.google, token, "Google");
    if (auto u = FindBy("google_id", id.id)) return {*u, false};
    if (!create) throw ApiError(ApiCode::NotFound, "User account not found.");
    return {Create(username, "google_id", id.id, id.name), true};
}

void Accounts::ImportFacebookFriends(const std::string& userId, const std::string& token) {
    ImportFacebookFriends(userId, Identity(content_.facebook, token, "Facebook"));
}

// Friends are listed by Facebook id. Those with no account here are skipped, as is the player's
// own id, which would make an edge from the account to itself.
void Accounts::ImportFacebookFriends(const std::string& userId, const TestIdentity& identity) {
    const std::int64_t now = clock_();
    for (const auto& fb : identity.friends) {
        auto other = FindBy("facebook_id", fb);
        if (!other || other->id == userId) continue;
        // Imported friends are mutual at once, both ways.
        for (auto [a, b] : {std::pair{userId, other->id}, std::pair{other->id, userId}}) {
            // An existing edge is set to state 0 with a new time, unless its state is 3, which
            // stays as it is. Each direction is decided alone: if A to B is 3 and B to A is not,
            // only B to A changes.
            auto st = db_.Prepare(
                "INSERT INTO user_edges (source_id, destination_id, state, update_time) VALUES (?, "
                "?, 0, ?) "
                "ON CONFLICT (source_id, destination_id) DO UPDATE SET state = 0, update_time = "
                "excluded.update_time "
                "WHERE state <> 3");
            st.Bind(1, a).Bind(2, b).Bind(3, now);
            st.Run();
        }
    }
}

// Two devices and a Facebook link, for example, give 3. The link ids come from `user` and the
// devices from the database, so pass a freshly read User. COUNT(*) yields a row even when nothing
// matches, so the step needs no test.
int Accounts::IdentityCount(const User& user) {
    auto st = db_.Prepare("SELECT COUNT(*) FROM user_devices WHERE user_id = ?");
    st.Bind(1, user.id);
    st.Step();
    return static_cast<int>(st.Int(0)) + (user.facebookId.empty() ? 0 : 1) +
           (user.googleId.empty() ? 0 : 1);
}

void Accounts::LinkDevice(const std::string& userId, const std::string& deviceId) {
    if (deviceId.size() < 10 || deviceId.size() > 128)
        throw BadRequest("Device ID invalid, must be 10-128 bytes.");
    // Linking a device the account already has does nothing; one that belongs to another account
    // is refused.
    if (auto owner = FindByDevice(deviceId)) {
        if (owner->id == userId) return;
        throw ApiError(ApiCode::AlreadyExists, "Device ID already in use.");
    }
    auto st = db_.Prepare("INSERT INTO user_devices (id, user_id) VALUES (?, ?)");
    st.Bind(1, deviceId).Bind(2, userId);
    st.Run();
}

void Accounts::UnlinkDevice(const std::string& userId, const std::string& deviceId) {
    auto u = Find(userId);
    auto owner = FindByDevice(deviceId);
    // The presence tests come first because the later ones dereference both results. A count of 1
    // means this device is the last identity, and removing it would leave the account with no way
    // in. All four cases share one reply.
    if (!u || !owner || owner->id != userId || IdentityCount(*u) <= 1)
        throw ApiError(
            ApiCode::PermissionDenied,
            "Cannot unlink last account identifier. Check profile exists and is not last link.");
    auto st = db_.Prepare("DELETE FROM user_devices WHERE id = ? AND user_id = ?");
    st.Bind(1, deviceId).Bind(2, userId);
    st.Run();
}

void Accounts::LinkFacebook(const std::string& userId, const std::string& token,
                            bool importFriends) {
    const TestIdentity& id = Identity(content_.facebook, token, "Facebook");
    // An id already on this same account passes, so linking again just refreshes update_time. A
    // different Facebook id replaces the one the account had, as there is a single column for it.
    if (auto owner = FindBy("facebook_id", id.id); owner && owner->id != userId)
        throw ApiError(ApiCode::AlreadyExists, "Facebook ID is already in use.");
    auto st = db_.Prepare("UPDATE users SET facebook_id = ?, update_time = ? WHERE id = ?");
    st.Bind(1, id.id).Bind(2, clock_()).Bind(3, userId);
    st.Run();
    if (importFriends) ImportFacebookFriends(userId, id);
}

void Accounts::UnlinkFacebook(const std::string& userId, const std::string& token) {
    const TestIdentity& id = Identity(content_.facebook, token, "Facebook");
    auto u = Find(userId);
    // The token must belong to the identity that is linked now; a valid token for another Facebook
    // profile does not unlink this one.
    if (!u || u->facebookId != id.id || IdentityCount(*u) <= 1)
        throw ApiError(
            ApiCode::PermissionDenied,
            "Cannot unlink last account identifier. Check profile exists and is not last link.");
    // NULL rather than an empty string marks the column as unlinked, and ReadUser sees it as empty
    // through COALESCE.
    auto st = db_.Prepare("UPDATE users SET facebook_id = NULL, update_time = ? WHERE id = ?");
    st.Bind(1, clock_()).Bind(2, userId);
    st.Run();
}

void Accounts::LinkGoogle(const std::string& userId, const std::string& token) {
    const TestIdentity& id = Identity(content_.google, token, "Google");
    // Refused only when a different account holds the id; the account's own link may be written
    // again or replaced.
    if (auto owner = FindBy("google_id", id.id); owner && owner->id != userId)
        throw ApiError(ApiCode::AlreadyExists, "Google ID is already in use.");
    auto st = db_.Prepare("UPDATE users SET google_id = ?, update_time = ? WHERE id = ?");
    st.Bind(1, id.id).Bind(2, clock_()).Bind(3, userId);
    st.Run();
}

void Accounts::UnlinkGoogle(const std::string& userId, const std::string& token) {
    const TestIdentity& id = Identity(content_.google, token, "Google");
    auto u = Find(userId);
    // Same conditions as for Facebook: the account exists, this very id is linked, and another
    // identity remains.
    if (!u || u->googleId != id.id || IdentityCount(*u) <= 1)
        throw ApiError(
            ApiCode::PermissionDenied,
            "Cannot unlink last account identifier. Check profile exists and is not last link.");
    auto st = db_.Prepare("UPDATE users SET google_id = NULL, update_time = ? WHERE id = ?");
    st.Bind(1, clock_()).Bind(2, userId);
    st.Run();
}

// Reads the account, lays the given fields over it and writes all six columns back, so absent
// fields keep the values just read. The checks throw before the write, so one bad field leaves the
// whole account unchanged.
void Accounts::Update(const std::string& userId, const Json& f) {
    auto u = Find(userId);
    if (!u) throw ApiError(ApiCode::NotFound, "User account not found.");
    const auto username = OptString(f, "username");
    const auto displayName = OptString(f, "display_name");
    const auto avatarUrl = OptString(f, "avatar_url");
    const auto langTag = OptString(f, "lang_tag");
    const auto location = OptString(f, "location");
    const auto timezone = OptString(f, "timezone");
    CheckLength(displayName, 255, "Display name");
    CheckLength(avatarUrl, 512, "Avatar URL");
    CheckLength(langTag, 18, "Lang tag");
    CheckLength(location, 255, "Location");
    CheckLength(timezone, 255, "Timezone");
    // The account's current name skips the lookup, which would find this account and report the
    // name as in use.
    if (username && *username != u->username) {
        ValidateUsername(*username);
        if (FindBy("username", *username))
            throw ApiError(ApiCode::AlreadyExists, "Username is already in use.");
        u->username = *username;
    }
    if (displayName) u->displayName = *displayName;
    if (avatarUrl) u->avatarUrl = *avatarUrl;
    if (langTag) u->langTag = *langTag;
    if (location) u->location = *location;
    if (timezone) u->timezone = *timezone;
    auto st = db_.Prepare(
        "UPDATE users SET username = ?, display_name = ?, avatar_url = ?, lang_tag = ?, location = "
        "?, "
        "timezone = ?, update_time = ? WHERE id = ?");
    st.Bind(1, u->username).Bind(2, u->displayName).Bind(3, u->avatarUrl).Bind(4, u->langTag);
    st.Bind(5, u->location).Bind(6, u->timezone).Bind(7, clock_()).Bind(8, userId);
    st.Run();
}

// Metadata, online and edge_count are fixed values, not read from the account. Metadata is a
// string holding an empty JSON object, not an object itself.
Json Accounts::UserJson(const User& u) {
    Json j = {{"id", u.id},
              {"username", u.username},
              {"display_name", u.displayName},
              {"avatar_url", u.avatarUrl},
              {"lang_tag", u.langTag},
              {"location", u.location},
              {"timezone", u.timezone},
              {"metadata", "{}"},
              {"online", false},
              {"edge_count", 0},
              {"create_time", Rfc3339(u.createTime)},
              {"update_time", Rfc3339(u.updateTime)}};
    // Unlinked providers are left out of the object instead of being sent as empty strings.
    if (!u.facebookId.empty()) j["facebook_id"] = u.facebookId;
    if (!u.googleId.empty()) j["google_id"] = u.googleId;
    return j;
}

// Sorted by id so that the devices come out in the same order on every call.
Json Accounts::AccountJson(const User& u) {
    Json devices = Json::array();
    auto st = db_.Prepare("SELECT id FROM user_devices WHERE user_id = ? ORDER BY id");
    st.Bind(1, u.id);
    while (st.Step())
        devices.push_back({{"id", st.Text(0)}});
    return {{"user", UserJson(u)}, {"wallet", "{}"}, {"devices", devices}};
}

// Lists one page of the account's outgoing edges, oldest update first, with ties broken by user id
// so that pages follow a fixed order. The cursor is a row offset in encoded form.
Json Accounts::ListFriends(const std::string& userId, int limit, std::optional<int> state,
                           const std::string& cursor) {
    const std::optional<std::int64_t> start = CursorOffset(cursor);
    if (!start) throw BadRequest("Malformed cursor was used.");
    const std::int64_t offset = *start;
    auto st = db_.Prepare(
        "SELECT e.state, e.update_time, u.id FROM user_edges e JOIN users u ON u.id = "
        "e.destination_id "
        "WHERE e.source_id = ? AND (? < 0 OR e.state = ?) ORDER BY e.update_time, u.id LIMIT ? "
        "OFFSET ?");
    // No state becomes -1, which makes the "? < 0" test true for every row and so turns the filter
    // off. The value is bound twice, once for that test and once for the comparison.
    const std::int64_t s = state ? *state : -1;
    // One row beyond the limit is asked for, only to learn whether another page exists. With limit
    // 10 and offset 20, up to 11 rows come back; an eleventh is not listed but makes the next
    // cursor encode "30".
    st.Bind(1, userId)
        .Bind(2, s)
        .Bind(3, s)
        .Bind(4, static_cast<std::int64_t>(limit + 1))
        .Bind(5, offset);
    Json friends = Json::array();
    // Each row is ((state, update time), friend's user id).
    std::vector<std::pair<std::pair<int, std::int64_t>, std::string>> rows;
    while (st.Step())
        rows.push_back({{static_cast<int>(st.Int(0)), st.Int(1)}, st.Text(2)});
    Json out = Json::object();
    for (std::size_t i = 0; i < rows.size() && i < static_cast<std::size_t>(limit); ++i) {
        auto u = Find(rows[i].second);
        // A friend whose account is no longer found is dropped, so a page can hold fewer than
        // `limit` entries while the cursor still moves on by `limit`.
        if (!u) continue;
        friends.push_back({{"user", UserJson(*u)},
                           {"state", rows[i].first.first},
                           {"update_time", Rfc3339(rows[i].first.second)}});
    }
    out["friends"] = friends;
    if (rows.size() > static_cast<std::size_t>(limit))
        out["cursor"] = Base64UrlEncode(std::to_string(offset + limit));
    return out;
}

// Results follow the order of the arguments: ids, then usernames, then Facebook ids. Unknown
// entries are left out without an error, so the reply can be shorter than the request and cannot
// be matched to it by position.
Json Accounts::GetUsers(const std::vector<std::string>& ids,
                        const std::vector<std::string>& usernames,
                        const std::vector<std::string>& facebookIds) {
    Json users = Json::array();
    std::vector<std::string> seen;
    // Duplicates are judged by account id, so a player asked for by id and again by username
    // appears once, at the first place.
    auto add = [&](std::optional<User> u) {
        if (!u || std::find(seen.begin(), seen.end(), u->id) != seen.end()) return;
        seen.push_back(u->id);
        users.push_back(UserJson(*u));
    };
    for (const auto& id : ids)
        add(Find(id));
    for (const auto& name : usernames)
        add(FindBy("username", name));
    for (const auto& fb : facebookIds)
        add(FindBy("facebook_id", fb));
    return {{"users", users}};
}

}  // namespace qgs
