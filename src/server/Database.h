// The server's SQLite store: one file in the data folder (":memory:" for
// tests). Every query goes through a prepared statement with bound values;
// no outside text is ever spliced into SQL. Used from the listener's one
// thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace qgs {

class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds are 1-based, in the order of the ?s.
    Statement& Bind(int index, std::string_view text);
    Statement& Bind(int index, std::int64_t value);
    Statement& BindNull(int index);

    bool Step();  // true while a row is ready
    void Run();   // steps to the end
    void Reset();

    std::string Text(int column) const;
    std::int64_t Int(int column) const;
    bool IsNull(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

class Database {
public:
    // Opens (creating when missing) and brings the schema up to date.
    // Throws std::runtime_error when the file cannot be opened.
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Statement Prepare(std::string_view sql) { return Statement(db_, sql); }
    void Exec(std::string_view sql);  // fixed SQL of ours only
    int Changes() const;

    // A write transaction; rolled back unless Commit() is called.
    class Transaction {
    public:
        explicit Transaction(Database& db);
        ~Transaction();
        void Commit();

    private:
        Database& db_;
        bool done_ = false;
    };

private:
    sqlite3* db_ = nullptr;
};

}  // namespace qgs
