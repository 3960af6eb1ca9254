/*
 * Wraps the SQLite C API in objects that release what they own and turn SQLite errors into
 * std::runtime_error. Database opens the file, sets up the connection and creates the tables; a
 * Statement compiles one query, takes its values through Bind, and is then stepped and read column
 * by column; a Transaction groups writes and undoes them unless committed. Statements keep the raw
 * connection pointer, so they must be gone before their Database is.
 */
#include "server/Database.h"

#include <sqlite3.h>

#include <stdexcept>

namespace qgs {

namespace {

// Run at each open. IF NOT EXISTS leaves an existing table as it is, so a column added here
// reaches new files only. UNIQUE lets many rows hold NULL, so users without a linked Facebook or
// Google ID do not collide. A user's devices must be deleted before the user, since their
// reference has no cascade.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS users (
  id TEXT PRIMARY KEY,
  username TEXT NOT NULL UNIQUE,
  display_name TEXT NOT NULL DEFAULT '',
  avatar_url TEXT NOT NULL DEFAULT '',
  lang_tag TEXT NOT NULL DEFAULT 'en',
  location TEXT NOT NULL DEFAULT '',
  timezone TEXT NOT NULL DEFAULT '',
  facebook_id TEXT UNIQUE,
  google_id TEXT UNIQUE,
  create_time INTEGER NOT NULL,
  update_time INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS user_devices (
  id TEXT PRIMARY KEY,
  user_id TEXT NOT NULL REFERENCES users(id)
);
CREATE INDEX IF NOT EXISTS user_devices_user ON user_devices(user_id);
CREATE TABLE IF NOT EXISTS user_edges (
  source_id TEXT NOT NULL,
  destination_id TEXT NOT NULL,
  state INTEGER NOT NULL,
  update_time INTEGER NOT NULL,
  PRIMARY KEY (source_id, destination_id)
);
CREATE TABLE IF NOT EXISTS storage (
  collection TEXT NOT NULL,
  key TEXT NOT NULL,
  user_id TEXT NOT NULL,
  value TEXT NOT NULL,
  version TEXT NOT NULL,
  read INTEGER NOT NULL,
  write INTEGER NOT NULL,
  create_time INTEGER NOT NULL,
  update_time INTEGER NOT NULL,
  PRIMARY KEY (collection, key, user_id)
);
CREATE TABLE IF NOT EXISTS leaderboards (
  id TEXT PRIMARY KEY,
  sort_desc INTEGER NOT NULL,
  operator TEXT NOT NULL,
  create_time INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS leaderboard_records (
  leaderboard_id TEXT NOT NULL,
  owner_id TEXT NOT NULL,
  username TEXT NOT NULL,
  score INTEGER NOT NULL,
  subscore INTEGER NOT NULL,
  num_score INTEGER NOT NULL,
  metadata TEXT NOT NULL,
  create_time INTEGER NOT NULL,
  update_time INTEGER NOT NULL,
  PRIMARY KEY (leaderboard_id, owner_id)
);
CREATE TABLE IF NOT EXISTS vote_scores (
  event_id INTEGER NOT NULL,
  team INTEGER NOT NULL,
  score INTEGER NOT NULL,
  PRIMARY KEY (event_id, team)
);
CREATE TABLE IF NOT EXISTS code_claims (
  kind TEXT NOT NULL,
  code TEXT NOT NULL,
  claimer TEXT NOT NULL,
  claim_time INTEGER NOT NULL,
  PRIMARY KEY (kind, code, claimer)
);
)sql";

[[noreturn]] void Fail(sqlite3* db, const char* what) {
    throw std::runtime_error(std::string(what) + ": " +
                             (db ? sqlite3_errmsg(db) : "out of memory"));
}

}  // namespace

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) !=
        SQLITE_OK)
        Fail(db, "prepare");
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

// SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's buffer may be gone by the
// time the statement is stepped.
Statement& Statement::Bind(int index, std::string_view text) {
    if (sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK)
        Fail(db_, "bind");
    return *this;
}

Statement& Statement::Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) Fail(db_, "bind");
    return *this;
}

Statement& Statement::BindNull(int index) {
    if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) Fail(db_, "bind");
    return *this;
}

bool Statement::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(db_, "step");
}

void Statement::Run() {
    while (Step()) {
    }
}

// sqlite3_reset keeps the bound values, so they are cleared separately. Its result only repeats
// the error of the last step, which Step has already thrown.
void Statement::Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

std::string Statement::Text(int column) const {
    // The text is fetched before its length because the fetch may convert the value and so change
    // its size. A NULL column gives an empty string; IsNull tells the two apart.
    const auto* p = sqlite3_column_text(stmt_, column);
    const int n = sqlite3_column_bytes(stmt_, column);
    return p ? std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n))
             : std::string();
}

std::int64_t Statement::Int(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

bool Statement::IsNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

Database::Database(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // A failed open usually still yields a handle that holds the message, so the message is
        // copied before the handle is closed. Without a handle, SQLite had no memory for one.
        std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("cannot open database " + path + ": " + why);
    }
    // Another connection's lock is waited for up to two seconds before a call fails as busy.
    sqlite3_busy_timeout(db_, 2000);
    // An acknowledged write survives a crash of the machine, not only of the process.
    if (path != ":memory:") Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;");
    // SQLite keeps this setting per connection and not in the file, so it has to be made at each
    // open.
    Exec("PRAGMA foreign_keys=ON;");
    Exec(kSchema);
}

Database::~Database() {
    sqlite3_close(db_);
}

void Database::Exec(std::string_view sql) {
    // sqlite3_exec needs a terminated string, which a string_view does not promise.
    const std::string text(sql);
    char* err = nullptr;
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::string why = err ? err : "unknown";
        sqlite3_free(err);
        throw std::runtime_error("sql: " + why);
    }
}

// Counts the rows of the latest INSERT, UPDATE or DELETE on this connection, so read it before
// running another one.
int Database::Changes() const {
    return sqlite3_changes(db_);
}

Database::Transaction::Transaction(Database& db) : db_(db) {
    // IMMEDIATE takes the write lock at the start, so a busy database shows here and not halfway
    // through the writes.
    db_.Exec("BEGIN IMMEDIATE");
}

Database::Transaction::~Transaction() {
    if (!done_) {
        // A destructor may run while another exception is passing through; a second one leaving it
        // would end the program.
        try {
            db_.Exec("ROLLBACK");
        } catch (...) {
        }
    }
}

void Database::Transaction::Commit() {
    // Should COMMIT throw, done_ stays false and the destructor rolls back.
    db_.Exec("COMMIT");
    done_ = true;
}

}  // namespace qgs
