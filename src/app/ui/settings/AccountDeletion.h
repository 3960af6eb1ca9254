// Deleting the player's account, step by step, each step waited for:
// the Facebook and Play Games links are removed on the game server, the
// saves are deleted (the local files and the server copies, then fresh
// records are loaded), the account itself is deleted on the server, and
// the player is signed out of Facebook, Play Games and the game server.
//
// The outcome names every part that was not deleted, so that no partial
// deletion is ever reported as a success. Deleting the account removes
// its links with it, so a refused unlink (the account's last identity is
// always refused) counts only when the account could not be deleted
// either; likewise server copies the saves step left behind are gone with
// the account. A step that is not needed (no Facebook log-in, no Play
// Games sign-in) is skipped.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/async_op.h"

namespace app {

class Database;

class AccountDeletion {
public:
    enum class Part { FacebookLink, GoogleLink, LocalSaves, ServerSaves, ServerAccount };

    struct Steps {
        // Each returns the operation to wait for; null skips the step.
        std::function<eng::AsyncOp()> unlinkFacebook;
        std::function<eng::AsyncOp()> unlinkGoogle;
        std::function<eng::AsyncOp()> deleteSaves;
        std::function<eng::AsyncOp()> deleteServerAccount;
        // After deleteSaves failed: whether the local files are still there.
        std::function<bool()> localSavesLeft;
        // Runs last, whatever failed.
        std::function<void()> signOut;
    };

    struct Outcome {
        std::vector<Part> notDeleted;
        bool ok() const { return notDeleted.empty(); }
    };

    // The game's own steps (the accounts, the database, the game server);
    // `database` outlives the run of the steps (null: its step fails).
    static Steps GameSteps(Database* database);
    // Runs the steps in order; `done` gets the outcome once, on the main thread.
    static void Run(Steps steps, std::function<void(const Outcome&)> done);
    // The translation key naming a part in the failure message.
    static const char* PartKey(Part part);
};

}  // namespace app
