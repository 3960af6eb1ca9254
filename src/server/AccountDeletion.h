// Deleting a player's account (DELETE /v2/account): the account and
// everything kept under its id go in one transaction: its device ids, its
// Facebook and Google links (columns of the account), its storage objects,
// its leaderboard records and its friend edges both ways. Its session and
// refresh tokens stop verifying at once. Coupon claims stay (a claim names
// an id no new account can have). Deleting an account that is already gone
// is no error, as with storage deletes.
#pragma once

#include <string>

namespace qgs {

class Database;
class Logger;
class SessionTokens;

class AccountDeletion {
public:
    AccountDeletion(Database& db, SessionTokens& tokens, Logger& log)
        : db_(db), tokens_(tokens), log_(log) {}

    void Delete(const std::string& userId);

private:
    Database& db_;
    SessionTokens& tokens_;
    Logger& log_;
};

}  // namespace qgs
