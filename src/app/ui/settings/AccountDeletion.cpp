#include "app/ui/settings/AccountDeletion.h"

#include <memory>

#include "app/ConstantsApp.h"
#include "app/data/Database.h"
#include "app/network/FacebookAccount.h"
#include "app/network/FacebookSDK.h"
#include "app/network/GameServer.h"
#include "app/network/GooglePlayAccount.h"
#include "app/network/SessionCall.h"
#include "engine/log.h"
#include "platform/facebook/Facebook.h"

namespace app {

namespace {

using Part = AccountDeletion::Part;

struct Run {
    AccountDeletion::Steps steps;
    std::function<void(const AccountDeletion::Outcome&)> done;
    std::vector<Part> unlinkFailures;
    bool localLeft = false;
    bool serverSavesLeft = false;
};

eng::AsyncOp failedOp(const std::string& why) {
    auto op = std::make_shared<eng::AsyncOperation>();
    op->complete(why);
    return op;
}

// Runs `step` (when there is one) and then `next` with its error ("" when
// it worked or was skipped). A step that throws counts as failed.
void stepThen(const std::function<eng::AsyncOp()>& step, const char* name,
              std::function<void(const std::string&)> next) {
    if (!step) return next({});
    eng::AsyncOp op;
    try {
        op = step();
    } catch (const std::exception& e) {
        op = failedOp(e.what());
    }
    if (!op) op = failedOp("no operation");
    whenDone(op, [name, next = std::move(next)](eng::AsyncOperation& finished) {
        if (finished.failed())
            eng::Log::warning(std::string("Account deletion: ") + name + " failed: " + finished.error());
        next(finished.error());
    });
}

void finish(const std::shared_ptr<Run>& run, bool accountDeleted) {
    AccountDeletion::Outcome outcome;
    if (!accountDeleted) {
        outcome.notDeleted = run->unlinkFailures;
        if (run->serverSavesLeft) outcome.notDeleted.push_back(Part::ServerSaves);
    }
    if (run->localLeft) outcome.notDeleted.push_back(Part::LocalSaves);
    if (!accountDeleted) outcome.notDeleted.push_back(Part::ServerAccount);
    if (run->steps.signOut) run->steps.signOut();
    eng::Log::info(outcome.ok() ? "Account deletion: the account and its saves are deleted"
                                : "Account deletion: finished with " +
                                      std::to_string(outcome.notDeleted.size()) + " part(s) left");
    run->done(outcome);
}

}  // namespace

const char* AccountDeletion::PartKey(Part part) {
    switch (part) {
        case Part::FacebookLink: return "settings_delete_part_facebook";
        case Part::GoogleLink: return "settings_delete_part_google";
        case Part::LocalSaves: return "settings_delete_part_local_saves";
        case Part::ServerSaves: return "settings_delete_part_server_saves";
        case Part::ServerAccount: return "settings_delete_part_account";
    }
    return "settings_delete_part_account";
}

void AccountDeletion::Run(Steps steps, std::function<void(const Outcome&)> done) {
    auto run = std::make_shared<struct Run>();
    run->steps = std::move(steps);
    run->done = std::move(done);
    stepThen(run->steps.unlinkFacebook, "the Facebook unlink", [run](const std::string& error) {
        if (!error.empty()) run->unlinkFailures.push_back(Part::FacebookLink);
        stepThen(run->steps.unlinkGoogle, "the Play Games unlink", [run](const std::string& error) {
            if (!error.empty()) run->unlinkFailures.push_back(Part::GoogleLink);
            stepThen(run->steps.deleteSaves, "the saves deletion", [run](const std::string& error) {
                if (!error.empty()) {
                    run->localLeft = !run->steps.localSavesLeft || run->steps.localSavesLeft();
                    run->serverSavesLeft = true;
                }
                if (!run->steps.deleteServerAccount) return finish(run, false);
                stepThen(run->steps.deleteServerAccount, "the server account deletion",
                         [run](const std::string& error) { finish(run, error.empty()); });
            });
        });
    });
}

AccountDeletion::Steps AccountDeletion::GameSteps() {
    Steps steps;
    if (platform::Facebook* sdk = FacebookSDK::Sdk(); sdk && sdk->isLoggedIn())
        steps.unlinkFacebook = [] { return FacebookAccount::UnlinkAsync(); };
    if (!GooglePlayAccount::IdToken().empty())
        steps.unlinkGoogle = [] { return GooglePlayAccount::UnlinkAsync(); };
    steps.deleteSaves = []() -> eng::AsyncOp {
        Database* database = Database::Instance();
        return database ? database->Delete() : failedOp("no database");
    };
    steps.localSavesLeft = [] {
        const Database* database = Database::Instance();
        return !database || database->localDeleteFailed();
    };
    steps.deleteServerAccount = []() -> eng::AsyncOp {
        if (ConstantsApp::OfflineModeEnabled) return failedOp("offline");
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
