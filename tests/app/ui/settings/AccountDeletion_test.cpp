// Account deletion: each step waits for the one before, a failure is
// reported by what was left (never as a success), and the deletion runs
// from the settings screen under the loading overlay to a continue prompt
// that restarts the game; its confirm handler belongs to its own prompt.
#include "app/ui/settings/AccountDeletion.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SettingsFixture.h"
#include "app/data/save/PlayerData.h"
#include "app/network/GameServer.h"

namespace {

using app::AccountDeletion;
using app::FLOW;
using DeletionPart = AccountDeletion::Part;

// Steps that answer when the test says, each recording when it started.
struct FakeDeletionSteps {
    // Grows in step with ops: started[i] names the step whose pending operation is ops[i], so a
    // test can answer a step by its position.
    std::vector<std::string> started;
    std::vector<eng::AsyncOp> ops;
    bool signedOut = false;
    bool localLeft = false;

    // Builds a step that only notes its name and hands back an unfinished operation. Nothing
    // completes it but the test, which is what makes the order of starts visible. The callable
    // keeps a pointer to this object, so the fake has to outlive the steps made from it.
    std::function<eng::AsyncOp()> step(const std::string& name) {
        return [this, name] {
            started.push_back(name);
            ops.push_back(std::make_shared<eng::AsyncOperation>());
            return ops.back();
        };
    }
    // Passing false leaves that unlink function empty, and an empty function is how Run is told
    // there is no such link to remove.
    AccountDeletion::Steps steps(bool facebook = true, bool google = true) {
        AccountDeletion::Steps s;
        if (facebook) s.unlinkFacebook = step("facebook");
        if (google) s.unlinkGoogle = step("google");
        s.deleteSaves = step("saves");
        s.deleteServerAccount = step("account");
        // Reads the flag when it is called, not when the steps are built, so a test may change
        // localLeft afterwards.
        s.localSavesLeft = [this] { return localLeft; };
        s.signOut = [this] { signedOut = true; };
        return s;
    }
};

struct DeletionFailCase {
    const char* name;
    std::vector<std::string> failing;  // step names that fail
    bool localLeft;
    // Compared as a whole vector, so the order counts as well as the content: a Facebook link left
    // behind comes before the server account.
    std::vector<DeletionPart> reported;
};

class AccountDeletionOutcome : public ::testing::TestWithParam<DeletionFailCase> {};

// Answers the four steps one at a time and checks between answers that exactly one more has
// started. A failed step must not stop the chain: in "everything_refused" all four still run, and
// the outcome arrives only after the last.
TEST_P(AccountDeletionOutcome, NamesWhatWasLeftAndWaitsForEachStep) {
    const DeletionFailCase& c = GetParam();
    FakeDeletionSteps fake;
    fake.localLeft = c.localLeft;
    std::optional<AccountDeletion::Outcome> outcome;
    AccountDeletion::Run(fake.steps(), [&](const AccountDeletion::Outcome& o) { outcome = o; });
    const std::vector<std::string> order = {"facebook", "google", "saves", "account"};
    // At i = 0 only "facebook" has started. Completing ops[0] starts "google" inside that same
    // call, so at i = 1 the count is already 2 without running a frame. The size check also guards
    // the indexing of started and ops below it.
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Nothing later has started before this step answers.
        ASSERT_EQ(fake.started.size(), i + 1) << c.name;
        EXPECT_EQ(fake.started[i], order[i]);
        EXPECT_FALSE(outcome);
        const bool fails =
            std::find(c.failing.begin(), c.failing.end(), order[i]) != c.failing.end();
        // An empty error text completes the step as a success; any other text makes it a failure.
        fake.ops[i]->complete(fails ? "refused" : "");
    }
    ASSERT_TRUE(outcome) << c.name;
    EXPECT_EQ(outcome->notDeleted, c.reported) << c.name;
    EXPECT_EQ(outcome->ok(), c.reported.empty());
    // Holds for every case, the refused ones included: signing out does not depend on the deletion
    // having worked.
    EXPECT_TRUE(fake.signedOut);
}

// A failed step is not reported as such; what counts is what remains at the end. With "saves"
// refused and the account deleted, nothing is reported if localLeft is false, and only LocalSaves
// if it is true. With the account refused as well, the failed unlinks and server saves are
// reported too, since nothing else removed them.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccountDeletionOutcome,
    ::testing::Values(
        DeletionFailCase{"all_deleted", {}, false, {}},
        // The account's deletion removes its links and server copies with it.
        DeletionFailCase{"last_identity_unlink_refused", {"facebook", "google"}, false, {}},
        DeletionFailCase{"server_copies_pending_account_deleted", {"saves"}, false, {}},
        DeletionFailCase{"local_file_left", {"saves"}, true, {DeletionPart::LocalSaves}},
        DeletionFailCase{"account_refused", {"account"}, false, {DeletionPart::ServerAccount}},
        DeletionFailCase{"unlink_and_account_refused",
                         {"facebook", "account"},
                         false,
                         {DeletionPart::FacebookLink, DeletionPart::ServerAccount}},
        DeletionFailCase{
            "everything_refused",
            {"facebook", "google", "saves", "account"},
            true,
            {DeletionPart::FacebookLink, DeletionPart::GoogleLink, DeletionPart::ServerSaves,
             DeletionPart::LocalSaves, DeletionPart::ServerAccount}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AccountDeletion, SkipsWhatIsNotLinkedAndAThrowingStepCountsAsFailed) {
    FakeDeletionSteps fake;
    AccountDeletion::Steps steps = fake.steps(false, false);
    // Replaces the recording step with one that throws before there is any operation to wait for.
    // Run has to catch this and count the part as failed, or the callback would never be reached.
    steps.deleteServerAccount = []() -> eng::AsyncOp { throw std::runtime_error("no client"); };
    std::optional<AccountDeletion::Outcome> outcome;
    AccountDeletion::Run(steps, [&](const AccountDeletion::Outcome& o) { outcome = o; });
    ASSERT_EQ(fake.started, std::vector<std::string>{"saves"});
    // The throwing step runs inside this call, so the outcome is there right after it. That step
    // records no name, which is why started holds "saves" alone.
    fake.ops[0]->complete();
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->notDeleted, std::vector<DeletionPart>{DeletionPart::ServerAccount});
}

class SettingsDeletionTest : public test::SettingsFixture {
protected:
    // Runs after the base constructor has reset the settings screen's class-wide state, so the
    // hook set here is still in place when the test opens the screen. The counter goes up each
    // time the screen asks for steps, which makes it the number of deletions begun.
    SettingsDeletionTest() {
        app::ScreenSettings::deletionSteps = [this] {
            ++deletions;
            return fake.steps();
        };
    }
    // Answers the four steps in order, failing the one with the given name. The default empty name
    // matches no step, so all succeed. ops[i] exists only once step i - 1 has been answered, hence
    // the size check inside the loop rather than before it.
    void answerAll(const std::string& failing = {}) {
        for (std::size_t i = 0; i < 4; ++i) {
            ASSERT_LT(i, fake.ops.size());
            fake.ops[i]->complete(fake.started[i] == failing ? "refused" : "");
        }
    }
    FakeDeletionSteps fake;
    int deletions = 0;
};

TEST_F(SettingsDeletionTest, OpenAndCancelTwiceThenConfirmRunsOneDeletion) {
    app::ScreenSettings* settings = open();
    // Two cancelled rounds come first because every opening attaches a confirm handler to
    // class-wide state. If closing the prompt left the handler attached, the confirm below would
    // run three deletions instead of one.
    for (int i = 0; i < 2; ++i) {
        settings->OnDeleteAccountClick();
        app::ScreenPromptConfirm* prompt = openConfirm();
        EXPECT_EQ(app::ScreenPromptConfirm::PromptMessage,
                  app::I18n::GetString("settings_prompt_delete_confirm"));
        prompt->OnClickClose();
        closePrompt(prompt);
    }
    EXPECT_EQ(deletions, 0);
    settings->OnDeleteAccountClick();
    app::ScreenPromptConfirm* prompt = openConfirm();
    prompt->OnConfirmClick();
    closePrompt(prompt);
    EXPECT_EQ(deletions, 1);
    // No step has been answered yet, so the deletion is still under way and the overlay has been
    // opened once.
    EXPECT_TRUE(settings->deleting());
    EXPECT_EQ(raisedCount(FLOW::LOADING_OPEN), 1);
    EXPECT_EQ(app::ScreenLoading::Message, app::I18n::GetString("settings_deleting"));
}

TEST_F(SettingsDeletionTest, ALaterPromptNeverRunsTheDeletion) {
    app::ScreenSettings* settings = open();
    settings->OnDeleteAccountClick();
    app::ScreenPromptConfirm* prompt = openConfirm();
    prompt->OnClickClose();
    closePrompt(prompt);
    // Someone else's prompt, confirmed.
    int theirs = 0;
    // Listens on the same class-wide event the deletion uses. A handler left over from the
    // cancelled prompt would fire together with this one, and deletions would be 1.
    auto id = app::ScreenPromptConfirm::OnConfirmAction.subscribe([&] { ++theirs; });
    app::ScreenPromptConfirm* other = openConfirm();
    other->OnConfirmClick();
    closePrompt(other);
    // Detaches the handler, which refers to the local counter, before the test ends.
    id.reset();
    EXPECT_EQ(theirs, 1);
    EXPECT_EQ(deletions, 0);
}

// Deletion and unlinking share one confirm prompt, so a stale deletion handler would turn a
// confirmed unlink into a lost account. Exactly one log-out and no deletion shows that the second
// request has its own handler.
TEST_F(SettingsDeletionTest, CancelledDeletionThenConfirmedUnlinkOnlyLogsOutOfFacebook) {
    services.facebook.setLoggedIn(true);
    app::ScreenSettings* settings = open();
    settings->OnDeleteAccountClick();
    app::ScreenPromptConfirm* prompt = openConfirm();
    prompt->OnClickClose();
    closePrompt(prompt);
    settings->UnlinkFacebookAccount();
    EXPECT_EQ(app::ScreenPromptConfirm::PromptMessage, app::ScreenSettings::kUnlinkMessage);
    prompt = openConfirm();
    prompt->OnConfirmClick();
    closePrompt(prompt);
    EXPECT_EQ(deletions, 0);
    EXPECT_EQ(services.facebook.count("logOut"), 1);
}

TEST_F(SettingsDeletionTest, DestroyingTheScreenDetachesItsHandler) {
    app::ScreenSettings* settings = open();
    settings->OnDeleteAccountClick();
    // The screen goes away between asking and confirming. Its handler has to go with it, otherwise
    // the confirm below would call into a destroyed object.
    world.destroyImmediate(&settings->gameObject());
    app::ScreenPromptConfirm* prompt = openConfirm();
    prompt->OnConfirmClick();
    EXPECT_EQ(deletions, 0);
}

TEST_F(SettingsDeletionTest, SuccessEndsOnAContinuePromptThatRestartsTheGame) {
    app::ScreenSettings* settings = open();
    int tutorialsReset = 0;
    app::ScreenSettings::DeleteAccount.add([&] { ++tutorialsReset; });
    settings->OnDeleteAccountClick();
    app::ScreenPromptConfirm* prompt = openConfirm();
    prompt->OnConfirmClick();
    // DeleteAccount is raised on the confirm itself, before any step has answered, while the
    // overlay is still up.
    EXPECT_EQ(tutorialsReset, 1);
    EXPECT_EQ(raisedCount(FLOW::LOADING_CLOSE), 0);
    answerAll();
    EXPECT_EQ(raisedCount(FLOW::LOADING_CLOSE), 1);
    EXPECT_EQ(raisedCount(FLOW::PROMPT_CONTINUE_OPEN), 1);
    EXPECT_EQ(app::ScreenPromptContinue::PromptMessage,
              app::I18n::GetString("settings_prompt_delete_success"));
    ASSERT_TRUE(app::ScreenPromptContinue::OnContinueAction);
    // Stands in for the player's click on continue; the restart shows as the logos flow being
    // raised.
    app::ScreenPromptContinue::OnContinueAction();
    EXPECT_EQ(raisedCount(FLOW::LOGOS_OPEN), 1);
}

TEST_F(SettingsDeletionTest, AFailedStepIsToldWithAWayBackNeverAsSuccess) {
    app::ScreenSettings* settings = open();
    settings->OnDeleteAccountClick();
    openConfirm()->OnConfirmClick();
    // Only the last step is refused, so the message has to name the account part and must differ
    // from the success text.
    answerAll("account");
    EXPECT_EQ(raisedCount(FLOW::LOADING_CLOSE), 1);  // the overlay never stays
    const std::string message = app::ScreenPromptContinue::PromptMessage;
    EXPECT_NE(message, app::I18n::GetString("settings_prompt_delete_success"));
    EXPECT_NE(message.find(app::I18n::GetString("settings_delete_part_account")), std::string::npos)
        << message;
    app::ScreenPromptContinue::OnContinueAction();
    EXPECT_EQ(raisedCount(FLOW::LOGOS_OPEN), 1);
    // The screen is no longer busy after a failure, so its deleting state does not stay set.
    EXPECT_FALSE(settings->deleting());
}

}  // namespace

namespace {

// The game's own steps against the in-process game server.
class GameDeletionStepsTest : public test::SettingsFixture {
protected:
    // GameServer keeps its state class-wide, so it is reset before the client is set and again in
    // the destructor. The client belongs to this fixture, and the destructor below runs while it
    // still exists.
    GameDeletionStepsTest() {
        app::GameServer::resetForTests();
        app::GameServer::setClient(&services.gameServer);
        app::ConstantsApp::GameServiceLoginFail = true;  // a device account
    }
    ~GameDeletionStepsTest() override { app::GameServer::resetForTests(); }

    // Runs the real steps and turns frames until the callback has come, at most 120 of them. An
    // empty result means the deletion did not end in that time, so callers assert it before
    // reading it.
    std::optional<AccountDeletion::Outcome> run() {
        std::optional<AccountDeletion::Outcome> outcome;
        AccountDeletion::Run(AccountDeletion::GameSteps(world.service<app::Database>()),
                             [&](const AccountDeletion::Outcome& o) { outcome = o; });
        for (int i = 0; i < 120 && !outcome; ++i)
            frame();
        return outcome;
    }
};

TEST_F(GameDeletionStepsTest, DeletesTheServerAccountAndTheSavesAndEndsTheSession) {
    // The session comes first because logging in creates the account that the deletion is to
    // remove. The 55 coins are there to be lost: reading 0 afterwards shows that the player data
    // in memory was cleared and not just its saves.
    ASSERT_TRUE(finish(app::GameServer::GetSession()));
    ASSERT_EQ(services.gameServer.accountCount(), 1u);
    app::Database::PlayerData()->setCoins(55);
    auto outcome = run();
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->ok());
    EXPECT_EQ(services.gameServer.accountCount(), 0u);
    EXPECT_EQ(app::Database::PlayerData()->Coins(), 0);
    EXPECT_FALSE(app::GameServer::HeldSession());
    EXPECT_TRUE(app::GameServer::UserId().empty());
}

TEST_F(GameDeletionStepsTest, ARefusedServerDeletionIsReportedNotHidden) {
    ASSERT_TRUE(finish(app::GameServer::GetSession()));
    services.gameServer.failCalls("deleteAccount", "refused");
    auto outcome = run();
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->ok());
    EXPECT_EQ(outcome->notDeleted, std::vector<DeletionPart>{DeletionPart::ServerAccount});
    // The account is still on the server, which matches the single part reported as left.
    EXPECT_EQ(services.gameServer.accountCount(), 1u);
}

}  // namespace

namespace {

TEST_F(GameDeletionStepsTest, AFacebookPlayerIsUnlinkedAndLoggedOutWithoutTheLogOutPrompt) {
    services.facebook.setLoggedIn(true);
    ASSERT_TRUE(finish(app::GameServer::GetSession()));
    int loggedOut = 0;
    app::FacebookAccount::LoggedOut.add([&] { ++loggedOut; });
    auto outcome = run();
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->ok());
    EXPECT_TRUE(services.gameServer.called("unlink"));
    EXPECT_FALSE(services.facebook.isLoggedIn());
    // Gives a late LoggedOut event a second of frames to show up, so the zero below covers more
    // than the moment the deletion ended.
    seconds(1);
    EXPECT_EQ(loggedOut, 0);
}

}  // namespace
