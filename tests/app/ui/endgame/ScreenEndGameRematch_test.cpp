// The end screen's rematch after a match against a person: offered only
// while the hub holds the match and not after a rematch; asking votes and
// opens the waiting prompt; the other's vote opens the answering prompt,
// whose accept votes and whose decline withdraws; the new match starts the
// rematch once and the winner pays its price; the opponent leaving hides
// the button and says so; Continue withdraws before it leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/common/I18n.h"
#include "app/data/save/CollectionFixture.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/PlayerData.h"
#include "app/network/NetworkHub.h"
#include "app/states/GameStateResults.h"
#include "app/ui/ScreenPromptContinue.h"
#include "app/ui/endgame/RematchButton.h"
#include "app/ui/endgame/ScreenEndGame.h"
#include "app/ui/endgame/ScreenRematchPrompt.h"
#include "engine/game_object.h"

namespace {

using app::FLOW;
using app::NetworkHub;
namespace OpCode = app::OpCode;
using app::ScreenEndGame;
using app::ScreenRematchPrompt;

// Lets a test choose the result before the screen opens. Nothing else of the result is set, so the
// tests here depend on won or lost alone.
class FinishedMatch : public app::GameStateResultsPvp {
public:
    void setWon(bool won) { playerWonThisMatch_ = won; }
};

// Each test starts with a hub that already holds a two-person match, both sides connected, nothing
// recorded as sent and 10 sauce in the save. The local side then acts through the screen's methods
// and the static prompt handlers, the opponent through receive(), a presence event or a raised hub
// event.
class EndScreenRematchTest : public test::CollectionFixture {
protected:
    EndScreenRematchTest() {
        // The prompts keep their state in statics, which outlive a test. They are reset here and
        // again in the destructor, so no test starts with the role, handlers or message of an
        // earlier one.
        ScreenRematchPrompt::resetForTests();
        app::ScreenPromptContinue::resetForTests();
        hub = world.createObject("Hub")->addComponent<NetworkHub>();
        hub->localUserId = [] { return std::string("user-1"); };
        hub->localUserName = [] { return std::string("Dana"); };
        // Runs each posted action at once, so what the hub hands on is done before the call
        // returns and a test can check it without a frame in between.
        hub->post = [](std::function<void()> action) { action(); };
        // Keeps only the op codes, in the order sent; the payload is dropped.
        hub->sendMatchState = [this](std::int32_t op, const std::string&) { sent.push_back(op); };
        hub->IsEnabled = true;
        platform::Match match;
        match.matchId = "match-1";
        match.size = 2;
        // The local user stands apart from the presences: a size of 2 is self plus the one
        // opponent listed below.
        match.self = {"user-1", "session-1", "Dana"};
        match.presences = {{"user-2", "session-2", "Eli"}};
        hub->HandleMatchJoined(match);
        hub->setState(app::NetworkHubState::BothConnected);
        // Drops whatever joining sent, so that the counts in the tests hold only what the end
        // screen causes.
        sent.clear();
        // Enough for the winner's price of 2, which leaves 8.
        player().setSauce(10);
    }
    ~EndScreenRematchTest() override {
        ScreenRematchPrompt::resetForTests();
        app::ScreenPromptContinue::resetForTests();
    }

    // The order matters. The result exists before the screen, which is handed no pointer to it,
    // and rematchGroup is set before the first frame so that this frame can show or hide it. The
    // flows are cleared before the frame, not after, so that a prompt raised while opening is
    // still counted.
    ScreenEndGame* open(bool won) {
        results = world.createObject("Results")->addComponent<FinishedMatch>();
        results->setWon(won);
        eng::GameObject* object = world.createObject("End");
        screen = object->addComponent<ScreenEndGame>();
        screen->rematchGroup = world.createObject("Rematch");
        flows.clear();
        frame();
        return screen;
    }
    int count(FLOW f) const { return static_cast<int>(std::count(flows.begin(), flows.end(), f)); }
    // Counts outgoing messages only; what receive() feeds in never lands in `sent`.
    int sends(std::int32_t op) const {
        return static_cast<int>(std::count(sent.begin(), sent.end(), op));
    }
    // A message from the opponent, as the hub takes it on the main thread.
    void receive(std::int32_t op) { hub->ReceiveMatchState(op, ""); }

    NetworkHub* hub = nullptr;
    // The world owns these objects. After a test destroys one, its pointer here must not be used
    // until open() sets it again.
    FinishedMatch* results = nullptr;
    ScreenEndGame* screen = nullptr;
    std::vector<std::int32_t> sent;
};

TEST_F(EndScreenRematchTest, OfferedOnlyWhileThePersonsMatchIsHeldAndNotAfterARematch) {
    struct Case {
        const char* what;
        bool injectedAI, rematch, leave, offered;
    };
    // All cases share one hub. The two flags are set afresh on each pass, but leaving the match is
    // not undone, so that case has to come last.
    for (const Case& c : {Case{"a person's match", false, false, false, true},
                          Case{"the computer took over", true, false, false, false},
                          Case{"after a rematch", false, true, false, false},
                          Case{"the match was left", false, false, true, false}}) {
        SCOPED_TRACE(c.what);
        hub->InjectedAI = c.injectedAI;
        hub->IsRematch = c.rematch;
        if (c.leave) hub->LeaveMatch(false);
        open(true);
        EXPECT_EQ(screen->IsRematchAvailable(), c.offered);
        EXPECT_EQ(screen->rematchGroup->activeSelf(), c.offered);
        // Both go before the next pass, which would otherwise open beside the old screen and the
        // old result.
        world.destroyImmediate(&screen->gameObject());
        world.destroyImmediate(&results->gameObject());
    }
}

TEST_F(EndScreenRematchTest, AskingVotesAndOpensTheWaitingPrompt) {
    open(false);
    EXPECT_EQ(screen->RematchSauceCost(), 0) << "the loser asks for free";
    screen->OnClickRematch();
    EXPECT_EQ(sends(OpCode::REMATCH_REQUEST), 1);
    // The local vote counts at once, without an answer from the opponent: 0 becomes 1.
    EXPECT_EQ(hub->RematchUpvotes(), 1);
    EXPECT_TRUE(ScreenRematchPrompt::RematchInitiated);
    EXPECT_EQ(count(FLOW::REMATCH_PROMPT_OPEN), 1);
}

TEST_F(EndScreenRematchTest, AskedByTheOtherOpensTheAnsweringPromptWhoseAcceptVotes) {
    open(true);
    receive(OpCode::REMATCH_REQUEST);
    // This flag gives the prompt its role: true waits for the other side, false offers the answer.
    EXPECT_FALSE(ScreenRematchPrompt::RematchInitiated);
    EXPECT_EQ(count(FLOW::REMATCH_PROMPT_OPEN), 1);
    ASSERT_TRUE(ScreenRematchPrompt::AcceptRematch);
    // No prompt object exists here; the test calls the handler the prompt would run. The
    // opponent's vote made the count 1 and this makes it 2, while `sent` holds just the local one.
    ScreenRematchPrompt::AcceptRematch();
    EXPECT_EQ(sends(OpCode::REMATCH_REQUEST), 1);
    EXPECT_EQ(hub->RematchUpvotes(), 2);
}

TEST_F(EndScreenRematchTest, AVoteThatCameBeforeTheScreenIsAnsweredWhenItOpens) {
    // The other phone was quicker to its end screen and asked already.
    receive(OpCode::REMATCH_REQUEST);
    // The request came when no end screen was listening, so the screen has to learn of it from the
    // hub as it opens.
    open(false);
    EXPECT_FALSE(ScreenRematchPrompt::RematchInitiated);
    EXPECT_EQ(count(FLOW::REMATCH_PROMPT_OPEN), 1) << "the answering prompt";
    ScreenRematchPrompt::AcceptRematch();
    EXPECT_EQ(hub->RematchUpvotes(), 2);
}

TEST_F(EndScreenRematchTest, AnOpenPromptIsLeftToHearTheVoteItself) {
    open(true);
    screen->OnClickRematch();
    auto* prompt = world.createObject("Prompt")->addComponent<ScreenRematchPrompt>();
    // The prompt gets its first frame before the vote arrives. The clear after it removes the
    // opening raised by the click, which would make the count below 1 instead of 0.
    frame();
    flows.clear();
    receive(OpCode::REMATCH_REQUEST);
    EXPECT_EQ(count(FLOW::REMATCH_PROMPT_OPEN), 0) << "no second prompt";
    EXPECT_EQ(count(FLOW::REMATCH_PROMPT_CLOSE), 1) << "the waiting prompt closes: both voted";
    world.destroyImmediate(&prompt->gameObject());
}

TEST_F(EndScreenRematchTest, TheNewMatchStartsTheRematchOnceAndTheWinnerPays) {
    open(true);
    // Half of 3 is 1.5, and rounding to even gives 2.
    EXPECT_EQ(screen->RematchSauceCost(), 2) << "half the match price of 3, to even";
    screen->OnClickRematch();
    receive(OpCode::REMATCH_REQUEST);
    NetworkHub::OnMatchStart.raise();
    // A repeated start must neither change the flow again nor charge again: 10 - 2 = 8, where a
    // second payment would leave 6.
    NetworkHub::OnMatchStart.raise();
    EXPECT_EQ(count(FLOW::REMATCHING_TO_GAMEPLAY), 1);
    EXPECT_EQ(player().Sauce(), 8);
}

TEST_F(EndScreenRematchTest, TooLittleSauceSendsNoVoteAndOffersSauce) {
    // One short of the winner's price of 2. It is set before opening, over the 10 from the
    // constructor.
    player().setSauce(1);
    open(true);
    screen->OnClickRematch();
    EXPECT_EQ(sends(OpCode::REMATCH_REQUEST), 0);
    EXPECT_EQ(count(FLOW::PROMPT_PURCHASE_WITH_DIAMONDS_OPEN), 1);
    EXPECT_EQ(count(FLOW::REMATCH_PROMPT_OPEN), 1) << "the waiting prompt opens all the same";
    NetworkHub::OnMatchStart.raise();
    EXPECT_EQ(count(FLOW::REMATCHING_TO_GAMEPLAY), 0) << "no vote, no rematch";
}

TEST_F(EndScreenRematchTest, DecliningWithdrawsTheVote) {
    open(false);
    receive(OpCode::REMATCH_REQUEST);
    // Stops the test here if the screen has set no handler, before the next line would call it.
    ASSERT_TRUE(ScreenRematchPrompt::DeclineRematch);
    ScreenRematchPrompt::DeclineRematch();
    EXPECT_EQ(sends(OpCode::REMATCH_CANCEL), 1);
    // The opponent's vote was the only one, so the decline takes the count from 1 to 0.
    EXPECT_EQ(hub->RematchUpvotes(), 0);
}

TEST_F(EndScreenRematchTest, TheOtherLeavingHidesTheButtonAndSaysSo) {
    open(true);
    platform::MatchPresenceEvent gone;
    gone.matchId = "match-1";
    gone.leaves = {{"user-2", "session-2", "Eli"}};
    // Match, user and session ids are the ones joined in the constructor, so this is the held
    // match losing its only opponent.
    hub->HandleMatchPresence(gone);
    EXPECT_FALSE(screen->IsRematchAvailable());
    EXPECT_FALSE(screen->rematchGroup->activeSelf());
    EXPECT_EQ(count(FLOW::PROMPT_CONTINUE_OPEN), 1);
    EXPECT_EQ(app::ScreenPromptContinue::PromptMessage,
              app::I18n::GetString(ScreenEndGame::kOpponentLeftKey));
    // A late request is not answered, and Continue still leaves.
    receive(OpCode::REMATCH_REQUEST);
    EXPECT_EQ(count(FLOW::REMATCH_PROMPT_OPEN), 0);
    screen->OnClickContinue();
    EXPECT_EQ(count(FLOW::END_GAME_CLOSE), 1);
}

TEST_F(EndScreenRematchTest, TheOtherLeavingWithThePromptOpenLeavesTheMessageToThePrompt) {
    open(true);
    screen->OnClickRematch();
    auto* prompt = world.createObject("Prompt")->addComponent<ScreenRematchPrompt>();
    frame();
    flows.clear();
    // Both the end screen and the prompt could answer this event. The flows were cleared just
    // before, so a count of 2 would mean that both spoke.
    NetworkHub::OnMatchDropped.raise();
    EXPECT_EQ(count(FLOW::PROMPT_CONTINUE_OPEN), 1) << "one message, the prompt's";
    EXPECT_EQ(app::ScreenPromptContinue::PromptMessage,
              app::I18n::GetString(ScreenRematchPrompt::kLeftKey));
    world.destroyImmediate(&prompt->gameObject());
}

TEST_F(EndScreenRematchTest, ContinueWithdrawsBeforeLeaving) {
    open(true);
    screen->OnClickRematch();
    // Removes the vote sent by the click, so that front() is the first message Continue itself
    // sends.
    sent.clear();
    screen->OnClickContinue();
    EXPECT_EQ(sent.front(), OpCode::REMATCH_CANCEL);
    EXPECT_FALSE(hub->HasMatch());
    EXPECT_EQ(count(FLOW::END_GAME_CLOSE), 1);
}

TEST_F(EndScreenRematchTest, LeavingWithoutAVoteWithdrawsNothing) {
    // Neither side voted: a withdrawal would take both counts to -1, and
    // no later pair of votes would reach two.
    open(true);
    screen->OnClickContinue();
    EXPECT_EQ(sends(OpCode::REMATCH_CANCEL), 0);
    EXPECT_EQ(hub->RematchUpvotes(), 0);
    EXPECT_EQ(count(FLOW::END_GAME_CLOSE), 1);
}

TEST_F(EndScreenRematchTest, DecliningWithNoVoteCountedSendsNothing) {
    open(false);
    // The handler is set by opening the screen, even though no prompt was asked for.
    ASSERT_TRUE(ScreenRematchPrompt::DeclineRematch);
    ScreenRematchPrompt::DeclineRematch();
    EXPECT_EQ(sends(OpCode::REMATCH_CANCEL), 0);
    EXPECT_EQ(hub->RematchUpvotes(), 0);
}

TEST_F(EndScreenRematchTest, ARematchIsNotCountedAsAGamePlayed) {
    // Set before opening, because the match is counted on the screen's first frame. The win still
    // counts although the game does not.
    hub->IsRematch = true;
    open(true);
    ASSERT_TRUE(player().GetKingdom());
    EXPECT_EQ(player().GetKingdom()->TotalGamesPlayed(), 0);
    EXPECT_EQ(player().GetKingdom()->Wins(), 1);
}

}  // namespace
