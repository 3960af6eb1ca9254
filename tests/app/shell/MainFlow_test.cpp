/*
 * Checks how Main queues flows and performs them at the end of a frame. Raising a flow through
 * ConstantsEvent only appends it to a queue; the frame then takes flows from the front until the
 * queue is empty, runs each one's action and reports it to attribution. Popup flows wait in a
 * second queue, from which one is moved over per release. The tests replace entries of Main's flow
 * table with handlers that note names and states, and compare those notes with the reported
 * content views.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/shell/Main.h"
#include "app/shell/ShellFixture.h"
#include "engine/log.h"

namespace {

using app::ConstantsEvent;
using app::FLOW;
using app::FlowData;
using app::GameStateEnum;
using app::Main;

class FlowQueueTest : public test::ShellFixture {
protected:
    // startMain() includes the first frame, whose LOGOS_OPEN is reported as well. Clearing the
    // events leaves the tests with only the flows they raise themselves.
    void SetUp() override {
        startMain();
        services.attribution.clearEvents();
    }
    // The flow's handler notes its name and state.
    void record(FLOW flow) {
        // The handler writes to members of the test, so the order of several recorded flows ends
        // up in one list.
        main->flowTable().setHandler(flow, [this](const FlowData& d) {
            performed.push_back(app::flowName(d.Flow()));
            states.push_back(d.GameState());
        });
    }
    // The order matters: the popups are raised in it and must be shown in it.
    static constexpr FLOW popupFlows[] = {FLOW::INTRO_TRUCK_SELECT_OPEN, FLOW::DAILY_REWARD_OPEN,
                                          FLOW::SPECIAL_OFFER_OPEN};
    std::vector<std::string> performed;
    std::vector<GameStateEnum> states;
};

TEST_F(FlowQueueTest, FlowsRaisedInAFrameArePerformedInOrderAtItsEnd) {
    record(FLOW::SETTINGS_OPEN);
    record(FLOW::CREDITS_OPEN);
    ConstantsEvent::dispatchFlow(FLOW::SETTINGS_OPEN);
    ConstantsEvent::dispatchFlow(FLOW::CREDITS_OPEN);
    EXPECT_TRUE(performed.empty());  // raising only queues
    EXPECT_EQ(main->pendingFlows(), 2u);
    frame();
    EXPECT_EQ(performed, (std::vector<std::string>{"SETTINGS_OPEN", "CREDITS_OPEN"}));
    EXPECT_EQ(contentViews(),
              (std::vector<std::string>{"flow_SETTINGS_OPEN", "flow_CREDITS_OPEN"}));
}

// The queue starts as END_GAME_CLOSE, LEADERBOARD_CLOSE. Performing the first appends
// MAIN_HUB_OPEN at the back, so it runs third, and one frame is enough to empty the queue.
TEST_F(FlowQueueTest, AFlowRaisedDuringTheDrainRunsInTheSameDrainBehindTheWaitingOnes) {
    main->flowTable().setHandler(FLOW::END_GAME_CLOSE, [this](const FlowData&) {
        performed.push_back("END_GAME_CLOSE");
        ConstantsEvent::dispatchFlow(FLOW::MAIN_HUB_OPEN);
    });
    record(FLOW::LEADERBOARD_CLOSE);
    record(FLOW::MAIN_HUB_OPEN);
    ConstantsEvent::dispatchFlow(FLOW::END_GAME_CLOSE);
    ConstantsEvent::dispatchFlow(FLOW::LEADERBOARD_CLOSE);
    frame();
    EXPECT_EQ(performed,
              (std::vector<std::string>{"END_GAME_CLOSE", "LEADERBOARD_CLOSE", "MAIN_HUB_OPEN"}));
    EXPECT_EQ(main->pendingFlows(), 0u);
}

TEST_F(FlowQueueTest, EveryFlowTakenIsReportedEvenWithoutAnAction) {
    ConstantsEvent::dispatchFlow(FLOW::MAIN_HUB_OPEN);
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_INCORRECT_TRUCK_CLOSE);
    frame();
    const auto events = services.attribution.events();
    // The hub's cover raises TRANSITION_OPEN, which joins the same drain.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "af_content_view");
    EXPECT_EQ(events[0].values, (platform::EventValues{{"af_content_id", "flow_MAIN_HUB_OPEN"}}));
    EXPECT_EQ(events[1].value("af_content_id"), "flow_PROMPT_INCORRECT_TRUCK_CLOSE");
    // It comes last although the first flow raised it, because the prompt flow was already waiting
    // in the queue.
    EXPECT_EQ(events[2].value("af_content_id"), "flow_TRANSITION_OPEN");
}

// A raw flow value and the text expected for it. A value without a name is written as its number,
// so 122 gives "122" and -1 gives "-1".
struct Unhandled {
    std::int32_t value;
    const char* text;
};

class UnhandledFlowTest : public FlowQueueTest, public ::testing::WithParamInterface<Unhandled> {};

TEST_P(UnhandledFlowTest, LogsItsNameAndIsStillReported) {
    eng::LogCapture log;
    // The cast lets the table contain numbers for which FLOW has no name.
    ConstantsEvent::dispatchFlow(static_cast<FLOW>(GetParam().value));
    frame();
    EXPECT_TRUE(log.contains(std::string("Unhandled flow event ") + GetParam().text));
    EXPECT_EQ(contentViews(), std::vector<std::string>{std::string("flow_") + GetParam().text});
}

INSTANTIATE_TEST_SUITE_P(Values, UnhandledFlowTest,
                         ::testing::Values(Unhandled{18, "UPGRADE_MAIN_HUB"},
                                           Unhandled{112, "FACEBOOK_LOGIN_OPEN"},
                                           Unhandled{113, "FACEBOOK_LOGIN_CLOSE"},
                                           Unhandled{122, "122"}, Unhandled{-1, "-1"}),
                         [](const auto& info) {
                             // Test names cannot contain a minus sign, so -1 becomes "Minus1".
                             const auto v = info.param.value;
                             return v < 0 ? "Minus" + std::to_string(-v) : std::to_string(v);
                         });

// The exception ends the drain of that frame but does not leave frame(). The failing flow has
// already been taken from the queue, so one of the two is still pending and the failed one is not
// tried again.
TEST_F(FlowQueueTest, AFailingFlowLeavesTheFlowsBehindItForTheNextFrame) {
    eng::LogCapture log;
    main->flowTable().setHandler(FLOW::SETTINGS_OPEN,
                                 [](const FlowData&) { throw std::runtime_error("no template"); });
    record(FLOW::CREDITS_OPEN);
    ConstantsEvent::dispatchFlow(FLOW::SETTINGS_OPEN);
    ConstantsEvent::dispatchFlow(FLOW::CREDITS_OPEN);
    frame();
    EXPECT_TRUE(log.containsPart("no template"));
    EXPECT_TRUE(performed.empty());
    EXPECT_TRUE(contentViews().empty());  // reported only after its own work
    EXPECT_EQ(main->pendingFlows(), 1u);
    frame();
    EXPECT_EQ(performed, std::vector<std::string>{"CREDITS_OPEN"});
}

// The state is stored with the flow when it is raised. The first flow takes Hub from Main, the
// second is given Init explicitly, and Results, which is current when both are performed, must not
// appear.
TEST_F(FlowQueueTest, FlowsKeepTheStateOfTheMomentTheyWereRaised) {
    record(FLOW::SETTINGS_OPEN);
    Main::GameStateEnum = GameStateEnum::Hub;
    ConstantsEvent::dispatchFlow(FLOW::SETTINGS_OPEN);
    Main::GameStateEnum = GameStateEnum::Results;
    ConstantsEvent::dispatchFlow(FLOW::SETTINGS_OPEN, GameStateEnum::Init);
    frame();
    EXPECT_EQ(states, (std::vector<GameStateEnum>{GameStateEnum::Hub, GameStateEnum::Init}));
}

TEST_F(FlowQueueTest, PopupsWaitUntilReleasedOneAtATimeAndKeepTheirState) {
    for (FLOW f : popupFlows)
        record(f);
    Main::GameStateEnum = GameStateEnum::Hub;
    for (FLOW f : popupFlows)
        ConstantsEvent::dispatchPopupFlow(f);
    // Changing the state after raising makes a popup that reads it only when shown give Results
    // instead of Hub.
    Main::GameStateEnum = GameStateEnum::Results;
    // Without a release the popups stay queued, however many flows the frames could perform: after
    // two frames all three are still there.
    frame();
    frame();
    EXPECT_TRUE(performed.empty());
    EXPECT_EQ(main->pendingPopups(), 3u);

    // A release moves one popup into the flow queue, and the next drain performs it. Three popups
    // therefore need three releases.
    ConstantsEvent::dispatchRunPopupFlow();
    frame();
    EXPECT_EQ(performed, std::vector<std::string>{"INTRO_TRUCK_SELECT_OPEN"});
    ConstantsEvent::dispatchRunPopupFlow();
    frame();
    ConstantsEvent::dispatchRunPopupFlow();
    frame();
    EXPECT_EQ(performed, (std::vector<std::string>{"INTRO_TRUCK_SELECT_OPEN", "DAILY_REWARD_OPEN",
                                                   "SPECIAL_OFFER_OPEN"}));
    EXPECT_EQ(states, std::vector<GameStateEnum>(3, GameStateEnum::Hub));
}

// The release happens inside the handler of MAIN_HUB_OPEN, so the popup joins a queue that is just
// being drained and a single frame shows it.
TEST_F(FlowQueueTest, APopupReleasedDuringTheDrainIsShownInTheSameDrain) {
    record(FLOW::LEADERBOARD_OPEN);
    main->flowTable().setHandler(FLOW::MAIN_HUB_OPEN,
                                 [](const FlowData&) { ConstantsEvent::dispatchRunPopupFlow(); });
    ConstantsEvent::dispatchPopupFlow(FLOW::LEADERBOARD_OPEN);
    ConstantsEvent::dispatchFlow(FLOW::MAIN_HUB_OPEN);
    frame();
    EXPECT_EQ(performed, std::vector<std::string>{"LEADERBOARD_OPEN"});
}

// A release that finds no popup must not put an empty entry into the flow queue, since that would
// be performed and reported.
TEST_F(FlowQueueTest, ReleasingWithNoPopupQueuedChangesAndLogsNothing) {
    eng::LogCapture log;
    ConstantsEvent::dispatchRunPopupFlow();
    frame();
    EXPECT_EQ(main->pendingFlows(), 0u);
    EXPECT_TRUE(contentViews().empty());
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
