/*
 * Tests the static events through which the app announces flows, popups, focus changes, purchases
 * and the like. A dispatch raises one event and calls its subscribers before it returns, in the
 * order they were added. A flow sent without a state takes the current one from Main, so the
 * fixture resets both static classes around each test. With no subscriber a dispatch has no
 * effect, and an exception from a subscriber comes out of the dispatch call.
 */
#include "app/common/ConstantsEvent.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/shell/Main.h"

namespace {

using app::ConstantsEvent;
using app::FLOW;
using app::GameStateEnum;
using app::Main;

class ConstantsEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        ConstantsEvent::resetForTests();
        Main::resetForTests();
    }
    // The same reset again, because the tests subscribe lambdas that refer to their own locals and
    // these must not stay subscribed.
    void TearDown() override { SetUp(); }
};

TEST_F(ConstantsEventTest, OneArgumentFlowsCarryTheCurrentStateTwoArgumentFlowsTheGivenOne) {
    std::vector<GameStateEnum> flowStates, popupStates;
    ConstantsEvent::eventFlow.add([&](FLOW, GameStateEnum s) { flowStates.push_back(s); });
    ConstantsEvent::eventPopupFlow.add([&](FLOW, GameStateEnum s) { popupStates.push_back(s); });
    Main::GameStateEnum = GameStateEnum::Hub;
    ConstantsEvent::dispatchFlow(FLOW::SETTINGS_OPEN);
    // Main stays at Hub, so the Init recorded second can only come from the argument.
    ConstantsEvent::dispatchFlow(FLOW::SETTINGS_OPEN, GameStateEnum::Init);
    ConstantsEvent::dispatchPopupFlow(FLOW::DAILY_REWARD_OPEN);
    EXPECT_EQ(flowStates, (std::vector<GameStateEnum>{GameStateEnum::Hub, GameStateEnum::Init}));
    EXPECT_EQ(popupStates, std::vector<GameStateEnum>{GameStateEnum::Hub});
}

TEST_F(ConstantsEventTest, EachDispatchRaisesItsOwnEvent) {
    std::vector<std::string> seen;
    ConstantsEvent::eventApplicationFocus.add(
        [&](bool f) { seen.push_back(f ? "focus" : "blur"); });
    ConstantsEvent::eventRunPopupFlow.add([&] { seen.push_back("runPopup"); });
    ConstantsEvent::eventUpdateDisplay.add(
        [&](const std::string& k) { seen.push_back("display " + k); });
    ConstantsEvent::eventLoadWorldComplete.add([&] { seen.push_back("world"); });
    ConstantsEvent::eventActivateUnlimitedMode.add([&] { seen.push_back("unlimited"); });
    ConstantsEvent::eventSetTime.add([&] { seen.push_back("time"); });
    ConstantsEvent::eventSetIdleGameStartTime.add(
        [&](int k) { seen.push_back("idle " + std::to_string(k)); });
    ConstantsEvent::eventPurchaseAction.add([&] { seen.push_back("purchase"); });

    // All handlers write to one list, so eight dispatches must leave exactly eight entries in this
    // order. A dispatch that raised a second event, or the wrong one, would show as an extra or
    // changed entry.
    ConstantsEvent::dispatchApplicationFocus(false);
    ConstantsEvent::dispatchRunPopupFlow();
    ConstantsEvent::dispatchUpdateDisplay("sauce_recharge_time");
    ConstantsEvent::dispatchLoadWorldComplete();
    ConstantsEvent::dispatchUnlimitedMode();
    ConstantsEvent::dispatchSetTime();
    ConstantsEvent::dispatchSetIdleGameStartTime(4);
    ConstantsEvent::dispatchPurchaseAction();
    EXPECT_EQ(seen, (std::vector<std::string>{"blur", "runPopup", "display sauce_recharge_time",
                                              "world", "unlimited", "time", "idle 4", "purchase"}));
}

TEST_F(ConstantsEventTest, AHandlerThatRemovesItselfIsCalledThisTimeAndNotAgain) {
    int calls = 0;
    eng::Subscription id;
    // The handler ends its own subscription while the event is still calling it, so the event must
    // bear a change to its subscribers during a dispatch. The variable is declared beforehand so
    // that the lambda can refer to it.
    id = ConstantsEvent::eventPurchaseAction.subscribe([&] {
        ++calls;
        id.reset();
    });
    ConstantsEvent::dispatchPurchaseAction();
    ConstantsEvent::dispatchPurchaseAction();
    EXPECT_EQ(calls, 1);
}

TEST_F(ConstantsEventTest, AFailingSubscriberStopsTheLaterOnesAndReachesTheCaller) {
    bool laterCalled = false;
    // The failing handler is added first, so the second one shows whether the dispatch went on
    // after the exception.
    ConstantsEvent::eventSetTime.add([] { throw std::runtime_error("widget gone"); });
    ConstantsEvent::eventSetTime.add([&] { laterCalled = true; });
    EXPECT_THROW(ConstantsEvent::dispatchSetTime(), std::runtime_error);
    EXPECT_FALSE(laterCalled);
}

TEST_F(ConstantsEventTest, DispatchWithoutSubscribersIsLostQuietly) {
    EXPECT_NO_THROW(ConstantsEvent::dispatchFlow(FLOW::LOGOS_OPEN));
    EXPECT_NO_THROW(ConstantsEvent::dispatchLoadWorldComplete());
}

}  // namespace
