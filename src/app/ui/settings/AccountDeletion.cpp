/*
 * Runs an account deletion as a chain of asynchronous steps, each started from the completion
 * callback of the one before. A shared run record, captured by every callback, keeps the steps,
 * the caller's callback and the failures noted so far alive until the end. A failed step does not
 * stop the chain: it is recorded, and the finish builds the outcome from the records and from
 * whether the server account went. GameSteps() builds the steps from the player's current log-ins;
 * Run() accepts any set of steps.
 */
#include "app/ui/settings/AccountDeletion.h"

#include <memory>

#include "app/common/ConstantsApp.h"
#include "app/data/Database.h"
#include "app/network/FacebookAccount.h"
#include "app/network/FacebookSDK.h"
#include "app/network/GameServer.h"
#include "app/network/GooglePlayAccount.h"
#include "app/network/SessionCall.h"
#include "engine/log.h"
#include "engine/world.h"
#include "platform/facebook/Facebook.h"

namespace app {

namespace {

using DeletionPart = AccountDeletion::Part;

struct DeletionRun {
    AccountDeletion::Steps steps;
    std::function<void(const AccountDeletion::Outcome&)> done;
    // Kept apart from the outcome because these entries count only if the server account stays.
    std::vector<DeletionPart> unlinkFailures;
    bool localLeft = false;
    bool serverSavesLeft = false;
};

// Returns an operation that has already finished, so a step that cannot start takes the same path
// as one that fails later.
eng::AsyncOp failedDeletionOp(const std::string& why) {
    auto op = std::make_shared<eng::AsyncOperation>();
    op->complete(why);
    return op;
}

// Runs `step` (when there is one) and then `next` with its error ("" when
// it worked or was skipped). A step that throws counts as failed.
void deletionStepThen(const std::function<eng::AsyncOp()>& step, const char* name,
                      std::function<void(const std::string&)> next) {
    // `next` runs inside this call, so a run without any steps reaches `done` before Run()
    // returns.
    if (!step) return next({});
    eng::AsyncOp op;
    try {
        op = step();
    } catch (const std::exception& e) {
        op = failedDeletionOp(e.what());
    }
    // An empty operation would never report back and the chain would stall, so it becomes a
    // failure.
    if (!op) op = failedDeletionOp("no operation");
    // `name` is captured as a bare pointer and must outlive the operation; the callers pass string
    // literals.
    whenDone(op, [name, next = std::move(next)](eng::AsyncOperation& finished) {
        // Only what is left at the end is a failure (a refused unlink is
        // not, when the account goes): the end decides what to warn of.
        if (finished.failed())
            eng::Log::info(std::string("Account deletion: ") + name +
                           " answered: " + finished.error());
        next(finished.error());
    });
}

// Example: the Facebook unlink is refused. If the account is then deleted, the list is empty and
// the outcome is ok; if not, it holds FacebookLink and ServerAccount.
void finishDeletion(const std::shared_ptr<DeletionRun>& run, bool accountDeleted) {
    AccountDeletion::Outcome outcome;
    if (!accountDeleted) {
        outcome.notDeleted = run->unlinkFailures;
        if (run->serverSavesLeft) outcome.notDeleted.push_back(DeletionPart::ServerSaves);
    }
    // Counts in both cases: deleting the server account does not remove files on the device.
    if (run->localLeft) outcome.notDeleted.push_back(DeletionPart::LocalSaves);
    if (!accountDeleted) outcome.notDeleted.push_back(DeletionPart::ServerAccount);
    // Before `done`, so the callback already finds the player signed out.
    if (run->steps.signOut) run->steps.signOut();
    if (outcome.ok())
        eng::Log::info("Account deletion: the account and its saves are deleted");
    else
        eng::Log::warning("Account deletion: " + std::to_string(outcome.notDeleted.size()) +
                          " part(s) could not be deleted");
    run->done(outcome);
}

}  // namespace

const char* AccountDeletion::PartKey(Part part) {
    switch (part) {
        case DeletionPart::FacebookLink:
            return "settings_delete_part_facebook";
        case DeletionPart::GoogleLink:
            return "settings_delete_part_google";
        case DeletionPart::LocalSaves:
            return "settings_delete_part_local_saves";
        case DeletionPart::ServerSaves:
            return "settings_delete_part_server_saves";
        case DeletionPart::ServerAccount:
            return "settings_delete_part_account";
    }
    return "settings_delete_part_account";
}

// `done` must hold a function, as it is called without a check.
void AccountDeletion::Run(Steps steps, std::function<void(const Outcome&)> done) {
    auto run = std::make_shared<DeletionRun>();
    run->steps = std::move(steps);
    run->done = std::move(done);
    deletionStepThen(
        run->steps.unlinkFacebook, "the Facebook unlink", [run](const std::string& error) {
            if (!error.empty()) run->unlinkFailures.push_back(DeletionPart::FacebookLink);
            deletionStepThen(
                run->steps.unlinkGoogle, "the Play Games unlink", [run](const std::string& error) {
                    if (!error.empty()) run->unlinkFailures.push_back(DeletionPart::GoogleLink);
                    deletionStepThen(run->steps.deleteSaves, "the saves deletion",
                                     [run](const std::string& error) {
                                         if (!error.empty()) {
                                             // The error does not say which copies remain, so the
                                             // local files are asked about separately and, without
                                             // that query, taken as left. The server copies are
                                             // always marked; the mark is ignored if the account
                                             // goes.
                                             run->localLeft = !run->steps.localSavesLeft ||
                                                              run->steps.localSavesLeft();
                                             run->serverSavesLeft = true;
                                         }
                                         // Unlike the other steps, a missing account step is not a
                                         // skip that counts as done: ServerAccount is reported.
                                         if (!run->steps.deleteServerAccount)
                                             return finishDeletion(run, false);
                                         deletionStepThen(run->steps.deleteServerAccount,
                                                          "the server account deletion",
                                                          [run](const std::string& error) {
                                                              finishDeletion(run, error.empty());
                                                          });
                                     });
                });
        });
}

AccountDeletion::Steps AccountDeletion::GameSteps(Database* database) {
    Steps steps;
    // Log-ins are checked now, not when the step's turn comes; an unlink left unset is skipped.
    if (platform::Facebook* sdk = FacebookSDK::Sdk(); sdk && sdk->isLoggedIn())
        steps.unlinkFacebook = [] { return FacebookAccount::UnlinkAsync(); };
    if (!GooglePlayAccount::IdToken().empty())
        steps.unlinkGoogle = [] { return GooglePlayAccount::UnlinkAsync(); };
    steps.deleteSaves = [database]() -> eng::AsyncOp {
        return database ? database->Delete() : failedDeletionOp("no database");
    };
    // Agrees with the step above: without a database nothing was deleted.
    steps.localSavesLeft = [database] { return !database || database->localDeleteFailed(); };
    steps.deleteServerAccount = []() -> eng::AsyncOp {
        if (ConstantsApp::OfflineModeEnabled) return failedDeletionOp("offline");
        // Shared by both callbacks below: either the server's answer or the failure to get a
        // session completes it.
        auto op = std::make_shared<eng::AsyncOperation>();
        withSession(
            [op](platform::GameServerClient& client, const platform::GameSession& session) {
                client.deleteAccount(session, [op](platform::CallResult result) {
                    op->complete(result.ok ? std::string()
                                           : (result.error.empty() ? "refused" : result.error));
                });
            },
            [op](const std::string& error) { op->complete(error.empty() ? "no session" : error); });
        return op;
    };
    steps.signOut = [] {
        // Directly, not through FacebookAccount::LogOut: the link is gone
        // already and no LoggedOut prompt may show over the deletion's own.
        if (platform::Facebook* sdk = FacebookSDK::Sdk(); sdk && sdk->isLoggedIn()) sdk->logOut();
        FacebookAccount::UpdateUserNameAndImage(false);
        GooglePlayAccount::Logout();
        GameServer::EndSession();
    };
    return steps;
}

}  // namespace app
