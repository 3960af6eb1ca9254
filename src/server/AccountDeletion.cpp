/*
 * Removes an account's rows from five tables in one transaction, then revokes its tokens and logs
 * whether an account row was there.
 */
#include "server/AccountDeletion.h"

#include "server/Database.h"
#include "server/Logger.h"
#include "server/SessionTokens.h"

namespace qgs {

void AccountDeletion::Delete(const std::string& userId) {
    // The users row goes last because the count left by the loop chooses the log text.
    static constexpr const char* kDeletes[] = {
        "DELETE FROM storage WHERE user_id = ?1",
        "DELETE FROM leaderboard_records WHERE owner_id = ?1",
        "DELETE FROM user_edges WHERE source_id = ?1 OR destination_id = ?1",
        "DELETE FROM user_devices WHERE user_id = ?1",
        "DELETE FROM users WHERE id = ?1",
    };
    Database::Transaction transaction(db_);
    int accounts = 0;
    for (const char* sql : kDeletes) {
        auto st = db_.Prepare(sql);
        st.Bind(1, userId);
        st.Run();
        accounts = db_.Changes();  // the last statement's: the account row
    }
    transaction.Commit();
    // Comes after the commit, so a delete that throws leaves the tokens unrevoked.
    tokens_.RevokeUser(userId);
    log_.Info(accounts > 0 ? "deleted account " + userId
                           : "account " + userId + " was already deleted");
}

}  // namespace qgs
