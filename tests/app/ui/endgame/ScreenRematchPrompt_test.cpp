// The rematch prompt: the asking player waits a minute, the asked one has
// thirty seconds to answer; a countdown that runs out declines, a button
// after it does nothing; the opponent's decline or its leaving close the
// prompt with a message.
#include "app/ui/endgame/ScreenRematchPrompt.h"

#include <gtest/gtest.h>

#include "app/network/NetworkHub.h"
#include "app/startup/StartupFixture.h"
#include "engine/ui/label.h"

namespace {

using app::ScreenRematchPrompt;

// Takes the end screen's place: its two handlers only count, so each test sees which answer the
// prompt gave and how often.
class ScreenRematchPromptTest : public test::StartupFixture {
protected:
    ScreenRematchPromptTest() {
        ScreenRematchPrompt::registerType();
        // Reset comes first so that it cannot undo the handlers set after it. The destructor
        // resets again because both capture this fixture.
        ScreenRematchPrompt::resetForTests();
        ScreenRematchPrompt::AcceptRematch = [this] { ++accepts; };
        ScreenRematchPrompt::DeclineRematch = [this] { ++declines; };
    }
    ~ScreenRematchPromptTest() override { ScreenRematchPrompt::resetForTests(); }
    ScreenRematchPrompt* open(bool asking) {
        // The role is set before opening, since the first frame already shows the group and the
        // time that go with it.
        ScreenRematchPrompt::RematchInitiated = asking;
        auto* screen = openScreen<ScreenRematchPrompt>("RematchPrompt");
        frame();
        return screen;
    }
    int count(app::FLOW f) const {
        int n = 0;
        // The flows here are records, so the field is compared; each match adds 1.
        for (const auto& r : flows)
            n += r.flow == f;
        return n;
    }
    int accepts = 0;
    int declines = 0;
};

TEST_F(ScreenRematchPromptTest, TheAskingPlayerWaitsAMinuteThenDeclines) {
    auto* screen = open(true);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->timerText && screen->waitingGroup && screen->acceptGroup);
    // The timer runs in milliseconds. One frame takes it just below 60000, and the label cuts to
    // whole seconds, hence 00:59.
    EXPECT_NEAR(screen->timer, 60000, 20) << "one minute, less the first frame";
    EXPECT_EQ(screen->timerText->text(), "00:59");
    EXPECT_TRUE(screen->waitingGroup->activeSelf());
    EXPECT_FALSE(screen->acceptGroup->activeSelf());
    // Less than a second is left after this, and the next 1.5 seconds cross zero.
    seconds(59);
    EXPECT_EQ(declines, 0);
    seconds(1.5);
    EXPECT_EQ(declines, 1);
    EXPECT_EQ(count(app::FLOW::REMATCH_PROMPT_CLOSE), 1);
}

TEST_F(ScreenRematchPromptTest, TheOpponentsAcceptClosesTheAskingPrompt) {
    open(true);
    // For the waiting side the opponent's request is the acceptance, so the prompt closes and
    // calls neither handler.
    app::NetworkHub::OnRematchRequest.raise();
    EXPECT_EQ(count(app::FLOW::REMATCH_PROMPT_CLOSE), 1);
    EXPECT_EQ(declines + accepts, 0);
}

TEST_F(ScreenRematchPromptTest, TheAskedPlayerHasThirtySecondsAndNoButtonAfterThem) {
    auto* screen = open(false);
    EXPECT_NEAR(screen->timer, 30000, 20);
    EXPECT_TRUE(screen->acceptGroup->activeSelf());
    seconds(31);
    EXPECT_EQ(declines, 1) << "running out is a decline";
    // The screen object still exists after the close flow, so a late tap can reach it and must not
    // turn the decline into an accept.
    screen->OnClickAccept();
    EXPECT_EQ(accepts, 0);
}

TEST_F(ScreenRematchPromptTest, AcceptingRunsTheEndScreensAction) {
    auto* screen = open(false);
    screen->OnClickAccept();
    screen->OnClickAccept();
    EXPECT_EQ(accepts, 1);
    EXPECT_EQ(count(app::FLOW::REMATCH_PROMPT_CLOSE), 1);
}

TEST_F(ScreenRematchPromptTest, TheOpponentsDeclineOrLeavingShowsWhy) {
    struct Case {
        // Points at the hub's static event, so both cases run through the same steps.
        eng::Event<>* event;
        const char* key;
    };
    for (const Case& c :
         {Case{&app::NetworkHub::OnRematchCancel, "rematchprompt_opponent_declined"},
          Case{&app::NetworkHub::OnMatchDropped, "rematchprompt_opponent_left"}}) {
        SCOPED_TRACE(c.key);
        flows.clear();
        auto* screen = open(true);
        c.event->raise();
        EXPECT_EQ(count(app::FLOW::REMATCH_PROMPT_CLOSE), 1);
        EXPECT_EQ(count(app::FLOW::PROMPT_CONTINUE_OPEN), 1);
        EXPECT_EQ(app::ScreenPromptContinue::PromptMessage, app::I18n::GetString(c.key));
        // Otherwise the first prompt would still be there to hear the second case's event.
        world->destroyImmediate(&screen->gameObject());
    }
}

}  // namespace
