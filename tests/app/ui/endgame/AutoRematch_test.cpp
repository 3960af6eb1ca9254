// The rematch pressed by itself: asking presses the end screen's button once
// after its delay and never over an open prompt; answering accepts, or
// declines and then leaves by Continue.
#include "app/ui/endgame/AutoRematch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/data/save/CollectionFixture.h"
#include "app/network/NetworkHub.h"
#include "app/states/GameStateResults.h"
#include "app/ui/endgame/ScreenEndGame.h"
#include "app/ui/endgame/ScreenRematchPrompt.h"

namespace {

using app::AutoRematch;
using app::FLOW;
using app::ScreenRematchPrompt;

// Sets up a joined two-player match, its results state and an end screen already past its reveal.
// The tests call Tick by hand, so the delays are counted in calls and can be checked to the exact
// frame.
class AutoRematchTest : public test::CollectionFixture {
protected:
    AutoRematchTest() {
        ScreenRematchPrompt::resetForTests();
        hub = world.createObject("Hub")->addComponent<app::NetworkHub>();
        hub->localUserId = [] { return std::string("user-1"); };
        hub->localUserName = [] { return std::string("Dana"); };
        // Posted actions run inside the call, so a received message has taken effect when the
        // hub's method returns. Only the op codes of sent messages are kept.
        hub->post = [](std::function<void()> action) { action(); };
        hub->sendMatchState = [this](std::int32_t op, const std::string&) { sent.push_back(op); };
        platform::Match match;
        match.matchId = "match-1";
        match.self = {"user-1", "session-1", "Dana"};
        match.presences = {{"user-2", "session-2", "Eli"}};
        hub->HandleMatchJoined(match);
        world.createObject("Results")->addComponent<app::GameStateResultsPvp>();
        screen = world.createObject("End")->addComponent<app::ScreenEndGame>();
        frame();
        // Its buttons come once the reveal is over: a tap hurries it.
        screen->OnClickSkipAnimationStep();
        frame();
        // Drops whatever the setup raised and sent, so the tests count from zero.
        flows.clear();
        sent.clear();
    }
    ~AutoRematchTest() override {
        // The prompt's state is static and would leak into the next test; it is reset once the
        // rematch object is gone.
        rematch.reset();
        ScreenRematchPrompt::resetForTests();
    }
    // One Tick per frame; a null prompt means that none is open.
    void ticks(int n, ScreenRematchPrompt* prompt = nullptr) {
        for (int i = 0; i < n; ++i)
            rematch->Tick(screen, prompt);
    }
    int count(FLOW f) const { return static_cast<int>(std::count(flows.begin(), flows.end(), f)); }
    int sends(std::int32_t op) const {
        return static_cast<int>(std::count(sent.begin(), sent.end(), op));
    }

    app::NetworkHub* hub = nullptr;
    app::ScreenEndGame* screen = nullptr;
    std::vector<std::int32_t> sent;
    std::optional<AutoRematch> rematch;
};

TEST_F(AutoRematchTest, AskingPressesOnceAfterItsDelay) {
    rematch.emplace(world, AutoRematch::Mode::Ask);
    // Stops one frame short of the delay, so the single tick that follows must be the one that
    // presses.
    ticks(AutoRematch::kAskDelayFrames - 1);
    EXPECT_EQ(sends(app::OpCode::REMATCH_REQUEST), 0);
    ticks(1);
    // Waits two more full delays to show that the press is not repeated.
    ticks(AutoRematch::kAskDelayFrames * 2);
    EXPECT_EQ(sends(app::OpCode::REMATCH_REQUEST), 1);
    EXPECT_EQ(count(FLOW::REMATCH_PROMPT_OPEN), 1);
}

TEST_F(AutoRematchTest, AnsweringAcceptsOrDeclinesThenLeaves) {
    for (AutoRematch::Mode mode : {AutoRematch::Mode::Accept, AutoRematch::Mode::Decline}) {
        SCOPED_TRACE(static_cast<int>(mode));
        rematch.reset();
        rematch.emplace(world, mode);
        sent.clear();
        flows.clear();
        // This flag is static and outlives a pass of the loop; false makes the next prompt the
        // answering side.
        ScreenRematchPrompt::RematchInitiated = false;
        // The answering prompt answers the opponent's vote.
        hub->ReceiveMatchState(app::OpCode::REMATCH_REQUEST, "");
        // Cleared again so that only the answer to the vote is counted.
        sent.clear();
        auto* prompt = world.createObject("Prompt")->addComponent<ScreenRematchPrompt>();
        frame();
        ticks(AutoRematch::kAnswerDelayFrames - 1, prompt);
        EXPECT_TRUE(sent.empty()) << "a moment's thought first";
        ticks(1, prompt);
        const bool accept = mode == AutoRematch::Mode::Accept;
        EXPECT_EQ(sends(app::OpCode::REMATCH_REQUEST), accept ? 1 : 0);
        EXPECT_EQ(sends(app::OpCode::REMATCH_CANCEL), accept ? 0 : 1);
        // The later ticks pass no prompt, since this one no longer exists. Within one more delay a
        // decline leaves through Continue, while an accept stays on the end screen.
        world.destroyImmediate(&prompt->gameObject());
        ticks(AutoRematch::kAnswerDelayFrames);
        EXPECT_EQ(count(FLOW::END_GAME_CLOSE), accept ? 0 : 1);
    }
}

}  // namespace
