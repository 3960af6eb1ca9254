// The coupon screen from its template, against a web client that answers
// as told: what is sent for promo and coupon codes, the overlay and the
// field around a request, the reward queued on an accepted code, the
// prompt of each refusal and what closing it does, the keyboard lift, and
// a screen closed while its request is out.
#include "app/ui/coupons/ScreenCoupons.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "app/common/TransitionManager.h"
#include "app/network/NodeServer.h"
#include "app/startup/StartupFixture.h"
#include "app/ui/ScreenProgressionRewards.h"
#include "app/ui/ingame/ScreenLoading.h"
#include "engine/transform.h"
#include "engine/ui/input_field.h"
#include "platform/http/InProcessHttpClient.h"

namespace screen_coupons_test {

using app::FLOW;
using app::REWARD_TYPE;
using app::ScreenCoupons;
using app::ScreenProgressionRewards;
using app::ScreenPromptContinue;

// Runs the real screen against an in-process web client. The screens, the reward queue and the
// node server keep static state that outlives a test, so it is reset on the way in and on the way
// out.
class ScreenCouponsTest : public test::StartupFixture {
protected:
    ScreenCouponsTest() {
        ScreenCoupons::registerType();
        ScreenCoupons::resetForTests();
        ScreenProgressionRewards::resetForTests();
        app::ScreenLoading::Message.reset();
        app::TransitionManager::resetForTests();
        // Added after the reset above, so the manager in this test's world is the one in use.
        world->createObject("Transitions")->addComponent<app::TransitionManager>();
        // The node server shares this client, so a test can set the reply and read the requested
        // URL through http. The base address is the start of the URLs expected below.
        app::NodeServer::configure(http, "http://web.test");
        // Switched on so that the coupon events reach the recording service that couponEvents and
        // param read; the destructor switches it off again.
        app::ConstantsApp::AnalyticsEnabled = true;
        app::ConstantsApp::bindServices(&services.analytics, &services.attribution);
        // The message is a static that the next prompt overwrites, so its text is copied the
        // moment the open flow is raised. The tests can then check both how many prompts came and
        // in what order.
        app::ConstantsEvent::eventFlow.add([this](FLOW flow, app::GameStateEnum) {
            if (flow == FLOW::PROMPT_CONTINUE_OPEN)
                prompts.push_back(ScreenPromptContinue::PromptMessage);
        });
    }
    ~ScreenCouponsTest() override {
        // The world goes first, so its screens are destroyed while the server and the analytics
        // are still in place. The resets that follow then clear whatever the screens left behind.
        world.reset();
        app::NodeServer::resetForTests();
        app::TransitionManager::resetForTests();
        ScreenCoupons::resetForTests();
        ScreenProgressionRewards::resetForTests();
        app::ConstantsApp::unbindServices(&services.analytics, &services.attribution);
        app::ConstantsApp::AnalyticsEnabled = false;
    }

    // The frame after opening lets the screen start up before a test touches its field. The
    // pointer is also kept in the member, which the other helpers use.
    ScreenCoupons* open() {
        screen = openScreen<ScreenCoupons>("CouponScreen");
        frame();
        return screen;
    }
    void signIn() {
        // Answered inside the calls, as the session tests do.
        services.setWorld(nullptr);
        app::GooglePlayAccount::Login();
        // With no world set, the session must be complete on return, which isDone confirms. The
        // world is put back before the checks, so the coupon requests run as usual.
        eng::AsyncOp op = app::GameServer::BeginSession();
        services.setWorld(world.get());
        ASSERT_TRUE(op->isDone());
        ASSERT_FALSE(app::GameServer::UserId().empty());
    }
    // Goes through the input field and the button's handler, the way a player would. It returns
    // while the request may still be out, so a test can look at the overlay first.
    void submit(const std::string& code) {
        screen->inputField->setText(code);
        screen->OnSubmitClick();
    }
    // Frames until the worker's answer is read back (bounded).
    void untilAnswered() {
        // The request runs on a worker thread and its answer is picked up in a frame, so both must
        // get time: each round steps one frame and sleeps 1 ms. After 500 rounds the loop gives
        // up, and the check below fails instead of hanging.
        for (int i = 0; i < 500 && screen && screen->validating(); ++i) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(screen->validating());
    }
    // Tells one close from two, which raised cannot do, since it only says whether a flow came at
    // all.
    int count(FLOW flow) const {
        int n = 0;
        for (const auto& f : flows)
            n += f.flow == flow;
        return n;
    }
    // Searching from position 0 and asking for 0 makes this a prefix test. The names keep the
    // order in which they were sent.
    std::vector<std::string> couponEvents() const {
        std::vector<std::string> names;
        for (const auto& e : services.analytics.events())
            if (e.name.rfind("Coupon", 0) == 0) names.push_back(e.name);
        return names;
    }
    // Gives the value from the first event that has both the name and the parameter, even if later
    // events match too. "(none)" sets a missing parameter apart from one that is present but
    // empty.
    std::string param(const std::string& event, const std::string& name) const {
        for (const auto& e : services.analytics.events())
            if (e.name == event)
                for (const auto& p : e.parameters)
                    if (p.name == name) return p.valueText();
        return "(none)";
    }
    // Plays the part of the prompt's continue button. The action is moved out and the static
    // cleared before the call, so the action can open another prompt and set a new one without it
    // being wiped afterwards.
    void closePrompt() {
        ASSERT_TRUE(ScreenPromptContinue::OnContinueAction);
        auto action = std::move(ScreenPromptContinue::OnContinueAction);
        ScreenPromptContinue::OnContinueAction = nullptr;
        action();
    }

    std::shared_ptr<platform::InProcessHttpClient> http =
        std::make_shared<platform::InProcessHttpClient>();
    // The world owns the screen; this is a plain pointer that open sets.
    ScreenCoupons* screen = nullptr;
    std::vector<std::string> prompts;
};

TEST_F(ScreenCouponsTest, AnEmptyFieldSendsNothingAndShowsNoOverlay) {
    ASSERT_TRUE(open());
    screen->OnSubmitClick();
    frame();
    EXPECT_EQ(http->requestCount(), 0);
    EXPECT_FALSE(raised(FLOW::LOADING_OPEN));
    EXPECT_FALSE(screen->validating());
}

TEST_F(ScreenCouponsTest, AnAcceptedCouponQueuesItsRewardAndClosesTheScreen) {
    signIn();
    ASSERT_TRUE(open());
    // The reply is set before the code is submitted, because the worker may ask for it at once.
    http->respond(200, R"({"success": true, "reward": {"type": 0, "value": 500}})");
    submit("first100");
    // Checked before any frame has run: the overlay, its message and the locked field must be in
    // place when the click returns, or a second click could send the code again.
    EXPECT_TRUE(raised(FLOW::LOADING_OPEN));
    EXPECT_EQ(app::ScreenLoading::Message, "[coupon_validating]");
    EXPECT_FALSE(screen->inputField->interactable());
    untilAnswered();
    // The code goes out in the case it was typed, followed by the id of the signed-in user.
    EXPECT_EQ(http->lastUrl(),
              "http://web.test/claim_coupon.php?code=first100&id=" + app::GameServer::UserId());
    ASSERT_EQ(ScreenProgressionRewards::rewardType.size(), 1u);
    EXPECT_EQ(ScreenProgressionRewards::rewardType.front(), REWARD_TYPE::COIN);
    // Each queued reward has a list of values of its own, so one reward of 500 coins is one list
    // with one number.
    EXPECT_EQ(ScreenProgressionRewards::rewardValues.front(), std::vector<int>{500});
    EXPECT_EQ(ScreenProgressionRewards::progressionType, app::PROGRESSION_TYPE::OFFER_REWARD);
    EXPECT_EQ(count(FLOW::LOADING_CLOSE), 1);
    EXPECT_TRUE(raised(FLOW::PROGRESSION_REWARDS_OPEN));
    EXPECT_TRUE(raised(FLOW::COUPON_CLOSE));
    EXPECT_TRUE(prompts.empty());
    // COUPON_CLOSE only asks for the close and the screen object is still there, so its field must
    // have been given back by now.
    EXPECT_TRUE(screen->inputField->interactable());
    EXPECT_EQ(couponEvents(), std::vector<std::string>{"CouponValidated"});
    EXPECT_EQ(param("CouponValidated", "code"), "first100");
    EXPECT_EQ(param("CouponValidated", "user"), app::GameServer::UserId());
}

// An accepted code with no reward in the reply must still pay something, so the screen falls back
// to its own default. The test reads that constant and keeps working when the amount changes.
TEST_F(ScreenCouponsTest, ACouponWhoseReplyNamesNoRewardPaysTheDefault) {
    ASSERT_TRUE(open());
    http->respond(200, R"({"success": true})");
    submit("GIFT");
    untilAnswered();
    ASSERT_EQ(ScreenProgressionRewards::rewardType.size(), 1u);
    EXPECT_EQ(ScreenProgressionRewards::rewardType.front(),
              ScreenCoupons::kDefaultCouponReward.type);
    EXPECT_EQ(ScreenProgressionRewards::rewardValues.front(),
              std::vector<int>{ScreenCoupons::kDefaultCouponReward.value});
}

TEST_F(ScreenCouponsTest, APromoCodeInLowerCaseGoesToThePromoPathAsTypedWithTheUserId) {
    signIn();
    ASSERT_TRUE(open());
    // The promo's reward is the game's own, whatever the reply says.
    http->respond(200, R"({"success": true, "reward": {"type": 0, "value": 99999}})");
    // The lookup ignores case, but the service gets the code exactly as typed.
    submit("grubbleFriend");
    untilAnswered();
    EXPECT_EQ(http->lastUrl(),
              "http://web.test/claim_promo.php?code=grubbleFriend&id=" + app::GameServer::UserId());
    ASSERT_EQ(ScreenProgressionRewards::rewardType.size(), 1u);
    // 50 diamonds come from the promo table. The 99999 coins in the reply must not get through.
    EXPECT_EQ(ScreenProgressionRewards::rewardType.front(), REWARD_TYPE::DIAMOND);
    EXPECT_EQ(ScreenProgressionRewards::rewardValues.front(), std::vector<int>{50});
}

// Nobody has signed in, so the URL ends after the code with no id parameter.
TEST_F(ScreenCouponsTest, ACodeWithAnAmpersandAndASpaceIsOneQueryValue) {
    ASSERT_TRUE(open());
    http->respond(200, R"({"error_code": 2})");
    submit("A&B C");
    untilAnswered();
    EXPECT_EQ(http->lastUrl(), "http://web.test/claim_coupon.php?code=A%26B%20C");
}

TEST_F(ScreenCouponsTest, EachRefusalShowsItsPromptAndClosingItFreesTheField) {
    struct Case {
        const char* name;
        bool answered;
        // Null where the text is not written out: the oversized body is built in the loop, and the
        // case without an answer has no body.
        const char* body;
        const char* prompt;
    };
    const Case cases[] = {
        {"invalid", true, R"({"error_code": 2})", "[coupon_error_invalid]"},
        {"other code", true, R"({"error_code": 7})", "[coupon_error_unknown]"},
        {"success false", true, R"({"success": false})", "[coupon_error_unknown]"},
        {"malformed", true, "{\"success\"", "[coupon_error_unknown]"},
        {"oversized", true, nullptr, "[coupon_error_unknown]"},
        {"no answer", false, nullptr, "[coupon_error_connection]"},
    };
    ASSERT_TRUE(open());
    // One screen goes through all the cases, so each also shows that the field works again after
    // the prompt before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.clear();
        // The flows are cleared each round, so the counts below belong to this case alone.
        flows.clear();
        if (!c.answered)
            http->fail("Timeout was reached");
        else
            http->respond(
                200,
                c.body ? c.body : "{\"success\": true, \"x\": \"" + std::string(4096, 'x') + "\"}");
        submit("NOPE");
        untilAnswered();
        EXPECT_EQ(prompts, std::vector<std::string>{c.prompt});
        EXPECT_EQ(count(FLOW::LOADING_CLOSE), 1);
        // This matters most for the oversized reply, whose text claims success but must not pay.
        EXPECT_TRUE(ScreenProgressionRewards::rewardType.empty());
        EXPECT_FALSE(raised(FLOW::COUPON_CLOSE));
        EXPECT_FALSE(screen->inputField->interactable()) << "the field waits for the prompt";
        closePrompt();
        EXPECT_TRUE(screen->inputField->interactable());
        EXPECT_EQ(param("CouponErrored", "code"), "NOPE");
    }
    // The analytics list is not cleared between rounds, so this counts one event for each refusal
    // over the whole loop.
    EXPECT_EQ(couponEvents().size(), std::size(cases));
}

TEST_F(ScreenCouponsTest, OfflineRunsAnswerAtOnceWithTheConnectionPrompt) {
    // Undoes the set-up from the constructor, so there is no web server to ask and the connection
    // prompt must come without one.
    app::NodeServer::resetForTests();
    ASSERT_TRUE(open());
    submit("WELCOME2026");
    untilAnswered();
    EXPECT_EQ(prompts, std::vector<std::string>{"[coupon_error_connection]"});
}

TEST_F(ScreenCouponsTest, TheTraySitsOnTheKeyboardAndDropsBackWhenItCloses) {
    ASSERT_TRUE(open());
    eng::RectTransform* tray = screen->trayGO->transform().asRect();
    float keyboard = 0;
    // Stands in for the device's keyboard. The lambda refers to the local variable, so changing
    // that number is enough for the next frame to see another height.
    ScreenCoupons::KeyboardHeight = [&keyboard] { return keyboard; };
    // The 12 is there to be noticed: a lift that set the whole position instead of just its height
    // would lose it.
    tray->setAnchoredPosition({12, 0});
    keyboard = 640;
    frame();
    EXPECT_EQ(tray->anchoredPosition().y, 640);
    EXPECT_EQ(tray->anchoredPosition().x, 12) << "its horizontal place stays";
    keyboard = 0;
    frame();
    EXPECT_EQ(tray->anchoredPosition().y, 0);
}

// A screen closed under its request (the settings screen beneath closes on
// the back key, which this overlay does not hold) must not leave the
// loading overlay up with nothing left to close it.
TEST_F(ScreenCouponsTest, ClosingWhileACodeIsCheckedTakesTheOverlayWithIt) {
    ASSERT_TRUE(open());
    // Holds the reply back until release, so the request is certain to be out when the screen
    // closes.
    http->hold();
    http->respond(200, R"({"success": true})");
    submit("WELCOME2026");
    // Waits for the worker to reach the client. Without it, Close could run before the request was
    // sent, and the test would check another case.
    http->waitForRequests(1);
    screen->Close();
    seconds(1.0);
    EXPECT_EQ(count(FLOW::LOADING_CLOSE), 1);
    // Now the late reply arrives and says success. The screen has gone, so it must neither queue a
    // reward nor show a prompt.
    http->release();
    seconds(0.2);
    EXPECT_TRUE(ScreenProgressionRewards::rewardType.empty());
    EXPECT_TRUE(prompts.empty());
}

TEST_F(ScreenCouponsTest, TheCloseButtonRaisesTheCloseFlowAndTheBackKeyIsLeftToTheScreenBeneath) {
    ASSERT_TRUE(open());
    screen->OnClickClose();
    EXPECT_TRUE(raised(FLOW::COUPON_CLOSE));
    // Drops the close flow raised by the button, so the check below sees the effect of the back
    // key alone.
    flows.clear();
    pw::Screen::inputSource().raise(pw::INPUT_TYPE::UI_ESC, true);
    EXPECT_FALSE(raised(FLOW::COUPON_CLOSE));
}

}  // namespace screen_coupons_test
