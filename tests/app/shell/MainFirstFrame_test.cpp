/*
 * Checks what Main does in its first frame: which service calls it makes and in what order, what
 * the game state is at each of them, and what remains when one fails. Creation and the first frame
 * are separate steps, so a test can install handlers, an observer or a failure between them. The
 * services record their calls in one shared journal, which gives a single order across advertising
 * and attribution. Steps that call no service, such as loading the language, are placed in that
 * order by copying their state whenever a call is recorded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/Main.h"
#include "app/shell/ShellFixture.h"
#include "engine/log.h"

namespace {

using app::ConstantsApp;
using app::ConstantsEvent;
using app::FLOW;
using pw::INPUT_TYPE;
using pw::InputBinding;

class MainFirstFrameTest : public test::ShellFixture {};

// What the rest of the game looked like when a service call was made.
struct Snapshot {
    // Service and call name joined by a dot, as in "attribution.sendEvent", which the checks use
    // to recognise the last call.
    std::string call;
    bool persistent;
    std::size_t flowListeners;
    std::size_t inputActions;
    bool inputBuilt;
    std::string language;
    float musicVolume;
    std::size_t voteRequests;
    bool logosPerformed;
};

// The observer takes one Snapshot per service call, so a step that makes no call of its own can
// still be placed before or after the calls around it.
TEST_F(MainFirstFrameTest, FirstFrameRunsItsStepsInOrderAndPerformsLogosOpenInTheSameFrame) {
    eng::LogCapture log;
    createMain();
    bool logosPerformed = false;
    // The handler has to be in place before frame(), because LOGOS_OPEN is both raised and
    // performed inside that one frame.
    main->flowTable().setHandler(FLOW::LOGOS_OPEN,
                                 [&](const app::FlowData&) { logosPerformed = true; });
    // Creating Main already records calls of other services. Clearing them lets the expected list
    // start with the first frame.
    journal.clear();
    std::vector<Snapshot> seen;
    // The observer runs while the call is being recorded, so the values are those of that moment
    // and not those at the end of the frame.
    journal.setObserver([&](const platform::RecordedCall& call) {
        seen.push_back(
            {call.qualifiedName(), mainObject->persistent(), ConstantsEvent::eventFlow.count(),
             pw::InputManager::registeredActions().size(), pw::InputManager::inputBuilt(),
             app::I18n::LoadedLanguage(), pw::SoundManager::musicController().MasterVolume(),
             main->voteEvent().requestedUrls().size(), logosPerformed});
    });

    frame();
    // The observer writes to locals of this test, so it is detached before they go out of scope.
    journal.setObserver(nullptr);

    const std::vector<std::string> expectedCalls{"advertising.setClientSideCallbacks",
                                                 "advertising.init",
                                                 "advertising.shouldTrackNetworkState",
                                                 "advertising.validateIntegration",
                                                 "advertising.getOfferwallCredits",
                                                 "attribution.setDevKey",
                                                 "attribution.setAppId",
                                                 "attribution.initSDK",
                                                 "attribution.getConversionData",
                                                 "attribution.setPushProjectNumber",
                                                 "attribution.sendEvent"};
    // The whole list is compared, so an extra, missing or swapped call fails. The test stops here
    // then, because the snapshot checks below rely on this order.
    ASSERT_EQ(journal.names(), expectedCalls);
    for (const Snapshot& s : seen) {
        SCOPED_TRACE(s.call);
        // Steps 1 to 4 are done before any service is called.
        EXPECT_TRUE(s.persistent);
        // One listener means that a flow raised from here on is queued once.
        EXPECT_EQ(s.flowListeners, 1u);
        EXPECT_EQ(s.inputActions, 18u);
        EXPECT_TRUE(s.inputBuilt);
        // The event report is the only call in the list that comes after the later steps, so it
        // divates the snapshots: the first ten must show the old values and the eleventh the new
        // ones.
        const bool logosEvent = s.call == "attribution.sendEvent";
        // Language, music and the vote file come after both services, and
        // LOGOS_OPEN is performed (then reported) in the same frame.
        EXPECT_EQ(s.language, logosEvent ? "French" : "");
        // 0.25 and 0.5 have exact float representations, so plain equality is enough.
        EXPECT_EQ(s.musicVolume, logosEvent ? 0.25f : 0.5f);
        EXPECT_EQ(s.voteRequests, logosEvent ? 1u : 0u);
        // Already true when the report is sent, which shows that a flow's handler runs before its
        // report.
        EXPECT_EQ(s.logosPerformed, logosEvent);
    }
    EXPECT_EQ(contentViews(), std::vector<std::string>{"flow_LOGOS_OPEN"});
    EXPECT_TRUE(log.contains("LoadLanguage: French"));
    EXPECT_EQ(main->voteEvent().requestedUrls(),
              std::vector<std::string>{std::string(ConstantsApp::WEB_SERVICE_HOST) +
                                       "/zuzuDevaviJson.json"});
    EXPECT_TRUE(main->running());
    EXPECT_EQ(main->pendingFlows(), 0u);
}

TEST_F(MainFirstFrameTest, FirstFrameGivesTheServicesTheirKeysAndCallbackObject) {
    startMain();
    // An empty result ends the test at the assertion, before it is dereferenced.
    const auto init = services.advertising.last("init");
    ASSERT_TRUE(init);
    // The adUnit key occurs twice, once for each ad unit, so the parameters have to allow repeated
    // keys.
    EXPECT_EQ(init->params,
              (platform::Params{
                  {"appKey", "c3e91b04"}, {"adUnit", "rewardedVideo"}, {"adUnit", "offerWall"}}));
    EXPECT_EQ(services.advertising.last("setClientSideCallbacks")->param("enabled"), "true");
    EXPECT_EQ(services.advertising.last("shouldTrackNetworkState")->param("track"), "true");

    auto& a = services.attribution;
    EXPECT_EQ(a.last("setDevKey")->param("devKey"), ConstantsApp::ATTRIBUTION_DEV_KEY);
    EXPECT_EQ(a.last("setAppId")->param("appId"), "com.quilo.mobile.quilogrubble");
    // Two calls have a parameter named appId, but they take it from different places: setAppId is
    // checked against a literal, initSDK against a constant of ConstantsApp.
    EXPECT_EQ(a.last("initSDK")->param("appId"), ConstantsApp::ATTRIBUTION_APP_ID_ANDROID);
    EXPECT_EQ(a.last("initSDK")->param("callbackObject"), "AttributionCallbacks");
    EXPECT_EQ(a.last("getConversionData")->param("callbackObject"), "AttributionCallbacks");
    EXPECT_EQ(a.last("setPushProjectNumber")->param("projectNumber"),
              ConstantsApp::ATTRIBUTION_PUSH_PROJECT_NUMBER);
}

TEST_F(MainFirstFrameTest, FirstFrameRegistersTheEighteenInputActionsInOrder) {
    startMain();
    // The position in this table is the expected place in the registration order. Empty braces
    // stand for a default-constructed binding, which an action has when no key, mouse button or
    // stick direction is given for it.
    const struct {
        INPUT_TYPE type;
        InputBinding binding;
    } expected[] = {
        {INPUT_TYPE::MOVE_LEFT, {}},
        {INPUT_TYPE::MOVE_RIGHT, {}},
        {INPUT_TYPE::MOVE_UP, {}},
        {INPUT_TYPE::MOVE_DOWN, {}},
        {INPUT_TYPE::UI_OK, {}},
        {INPUT_TYPE::UI_DENY, {}},
        {INPUT_TYPE::UI_ESC, InputBinding::ofKey(eng::Key::Escape)},
        {INPUT_TYPE::MOUSE_SCROLL_UP, {}},
        {INPUT_TYPE::MOUSE_SCROLL_DOWN, {}},
        {INPUT_TYPE::MOUSE_L, InputBinding::ofMouse(eng::MouseButton::Left)},
        {INPUT_TYPE::MOUSE_R, InputBinding::ofMouse(eng::MouseButton::Right)},
        {INPUT_TYPE::MOUSE_M, {}},
        {INPUT_TYPE::ROTATE_LEFT, InputBinding::ofKey(eng::Key::Q)},
        {INPUT_TYPE::ROTATE_RIGHT, InputBinding::ofKey(eng::Key::E)},
        {INPUT_TYPE::SWIPE_DOWN, InputBinding::ofStick(pw::StickDirection::Down)},
        {INPUT_TYPE::SWIPE_UP, InputBinding::ofStick(pw::StickDirection::Up)},
        {INPUT_TYPE::SWIPE_LEFT, InputBinding::ofStick(pw::StickDirection::Left)},
        {INPUT_TYPE::SWIPE_RIGHT, InputBinding::ofStick(pw::StickDirection::Right)},
    };
    const auto& actions = pw::InputManager::registeredActions();
    // Equal sizes are required before the loop, since the same index is used for both lists.
    ASSERT_EQ(actions.size(), std::size(expected));
    for (std::size_t i = 0; i < actions.size(); ++i) {
        // Failure messages count from 1, so they name actions 1 to 18.
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(actions[i].type, expected[i].type);
        EXPECT_EQ(actions[i].binding, expected[i].binding);
        // These three settings are the same for all the actions and are therefore not part of the
        // table.
        EXPECT_FALSE(actions[i].allowControllerRebind);
        EXPECT_TRUE(actions[i].blockRebind);
        EXPECT_TRUE(actions[i].secondary.empty());
    }
}

// Main listens for flows only from its first frame on, so one raised between creation and that
// frame reaches no queue. The second frame shows that the flow is not merely late.
TEST_F(MainFirstFrameTest, FlowRaisedBeforeTheFirstFrameIsLost) {
    createMain();
    ConstantsEvent::dispatchFlow(FLOW::SETTINGS_OPEN);
    frame();
    frame();
    EXPECT_EQ(contentViews(), std::vector<std::string>{"flow_LOGOS_OPEN"});
}

// One row for each service call that is made to fail. The two flags follow from its place in the
// call order: getConversionData comes after initSDK, so both are true, while setDevKey comes
// before it, so only the ads have finished.
struct StepFailure {
    const char* name;
    const char* service;
    const char* call;
    bool adsStarted;        // step 5 finished
    bool attributionNamed;  // step 6 reached initSDK
};

class MainFirstFrameFailureTest : public test::ShellFixture,
                                  public ::testing::WithParamInterface<StepFailure> {};

// A failing call ends the start-up at that point: what was done before it stays done, what follows
// is skipped, and the frame itself returns normally.
TEST_P(MainFirstFrameFailureTest, StopsTheRemainingStepsAndTheGameGoesOn) {
    const StepFailure& p = GetParam();
    eng::LogCapture log;
    createMain();
    // The casts give both branches the common base type. The two services are different classes,
    // so the conditional would not compile without them.
    platform::CallRecorder& failing =
        std::string(p.service) == "advertising"
            ? static_cast<platform::CallRecorder&>(services.advertising)
            : static_cast<platform::CallRecorder&>(services.attribution);
    // Set before the first frame, in which all the calls of the table are made. The text is looked
    // for in the log below.
    failing.failCalls(p.call, "offline");
    frame();

    EXPECT_TRUE(log.containsPart("[Main](start)"));
    EXPECT_TRUE(log.containsPart("offline"));
    EXPECT_EQ(pw::InputManager::registeredActions().size(), 18u);  // done before, stays done
    EXPECT_EQ(services.advertising.called("getOfferwallCredits"), p.adsStarted);
    EXPECT_EQ(services.attribution.called("initSDK"), p.attributionNamed);
    // This call comes after each of the failing ones in the order, so no row reaches it.
    EXPECT_FALSE(services.attribution.called("setPushProjectNumber"));
    EXPECT_EQ(app::I18n::LoadedLanguage(), "");
    EXPECT_EQ(pw::SoundManager::musicController().MasterVolume(), 0.5f);
    EXPECT_TRUE(main->voteEvent().requestedUrls().empty());
    EXPECT_TRUE(contentViews().empty());  // LOGOS_OPEN was never raised

    // The queues and listeners from the earlier steps keep working.
    ConstantsEvent::dispatchFlow(FLOW::SETTINGS_OPEN);
    frame();
    // SETTINGS_OPEN is the only flow reported, so the second frame does not run the start-up
    // again: LOGOS_OPEN would otherwise appear too. It also shows that reporting does not depend
    // on a completed start-up.
    EXPECT_EQ(contentViews(), std::vector<std::string>{"flow_SETTINGS_OPEN"});
}

// The name of a row becomes the end of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Steps, MainFirstFrameFailureTest,
    ::testing::Values(StepFailure{"AdvertisingInit", "advertising", "init", false, false},
                      StepFailure{"AttributionConversionData", "attribution", "getConversionData",
                                  true, true},
                      StepFailure{"AttributionDevKey", "attribution", "setDevKey", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
