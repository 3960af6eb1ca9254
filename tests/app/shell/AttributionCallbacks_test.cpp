/*
 * Feeds the attribution callbacks with JSON as the service would and watches which flows they
 * raise. A link from a first launch is queued as a popup flow, while a link that opens the running
 * game raises ordinary flows and closes an open shop or offer first. The shop's starting tab is a
 * static that the callbacks change, so the fixtures reset it. The later tests run in a started
 * game, where the raised flows also have to leave the right screen open.
 */
#include "app/shell/AttributionCallbacks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/FlowWorld.h"
#include "app/ui/ScreenIAP.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace {

using app::ConstantsEvent;
using app::FLOW;
using app::ScreenIAP;
using Tab = ScreenIAP::TAB_TYPE;

// Every flow and popup flow raised, in order.
struct RaisedFlows {
    // Both handlers capture this, so the object must stay where it was built and must not be
    // copied or moved.
    RaisedFlows() {
        flowHandler = ConstantsEvent::eventFlow.subscribe(
            [this](FLOW f, app::GameStateEnum) { flows.push_back(f); });
        popupHandler = ConstantsEvent::eventPopupFlow.subscribe(
            [this](FLOW f, app::GameStateEnum) { popups.push_back(f); });
    }
    // The events are static and outlive this object. Without the resets a later flow would write
    // into vectors that are gone.
    ~RaisedFlows() {
        flowHandler.reset();
        popupHandler.reset();
    }
    std::vector<FLOW> flows;
    std::vector<FLOW> popups;
    eng::Subscription flowHandler;
    eng::Subscription popupHandler;
};

class AttributionCallbacksTest : public ::testing::Test {
protected:
    AttributionCallbacksTest() {
        // DefaultTab is static, so a value left by an earlier test would otherwise be taken for a
        // result of this one.
        ScreenIAP::DefaultTab = Tab::Diamond;
        // The application is registered before the component is created, so it is already there
        // when the callbacks come to need it.
        world.setService<eng::Application>(&application);
        callbacks =
            world.createObject("AttributionCallbacks")->addComponent<app::AttributionCallbacks>();
    }
    ~AttributionCallbacksTest() override {
        ScreenIAP::DefaultTab = Tab::Diamond;
        ConstantsEvent::resetForTests();
    }
    test::TempDir dir;
    // Built from dir's path, so dir has to be declared first: members are constructed in the order
    // they are declared.
    eng::Application application{dir.path(), dir.path(), "en_US.UTF-8"};
    eng::World world;
    app::AttributionCallbacks* callbacks = nullptr;
};

struct ConversionCase {
    const char* name;
    const char* json;
    std::vector<FLOW> popups;
    Tab tab;  // the shop's starting tab afterwards
};

// Shop links raise the same flow and differ only in the starting tab, which is why both are
// compared. The offer link leaves the tab alone. A later launch, an empty link, other letter case,
// a foreign address and broken JSON raise nothing.
TEST_F(AttributionCallbacksTest, FirstLaunchDeepLinksQueueTheirScreenAsAPopup) {
    const ConversionCase cases[] = {
        {"sauce",
         R"({"is_first_launch":true,"af_dp":"quilogrubble://sauce"})",
         {FLOW::IAP_MENU_OPEN},
         Tab::Sauce},
        {"foodmojis",
         R"({"is_first_launch":true,"af_dp":"quilogrubble://foodmojis"})",
         {FLOW::IAP_MENU_OPEN},
         Tab::Item},
        {"special",
         R"({"is_first_launch":true,"af_dp":"quilogrubble://special"})",
         {FLOW::IAP_MENU_OPEN},
         Tab::Special},
        {"offer",
         R"({"is_first_launch":true,"af_dp":"quilogrubble://special_offer"})",
         {FLOW::SPECIAL_OFFER_OPEN},
         Tab::Diamond},
        {"not first launch",
         R"({"is_first_launch":false,"af_dp":"quilogrubble://sauce"})",
         {},
         Tab::Diamond},
        {"empty link", R"({"is_first_launch":true,"af_dp":""})", {}, Tab::Diamond},
        {"letter case",
         R"({"is_first_launch":true,"af_dp":"quilogrubble://SAUCE"})",
         {},
         Tab::Diamond},
        {"other link",
         R"({"is_first_launch":true,"af_dp":"https://example.com"})",
         {},
         Tab::Diamond},
        {"unreadable", "{oops", {}, Tab::Diamond},
    };
    for (const ConversionCase& c : cases) {
        // Each case starts from Diamond, so a case that should change nothing can be told apart
        // from one that kept the tab of the case before it.
        ScreenIAP::DefaultTab = Tab::Diamond;
        RaisedFlows raised;
        callbacks->onConversionDataSuccess(c.json);
        EXPECT_EQ(raised.popups, c.popups) << c.name;
        EXPECT_TRUE(raised.flows.empty()) << c.name;
        EXPECT_EQ(ScreenIAP::DefaultTab, c.tab) << c.name;
    }
}

// An empty link adds no line of its own: the log holds just the one about the data received.
TEST_F(AttributionCallbacksTest, AConversionWithoutALinkLogsOnlyWhatArrived) {
    eng::LogCapture log;
    callbacks->onConversionDataSuccess(R"({"is_first_launch":true,"af_dp":""})");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.containsPart("onConversionDataSuccess"));
}

TEST_F(AttributionCallbacksTest, StoreLinksOpenOnlySecureWebAddresses) {
    eng::LogCapture log;
    // Plain http, other schemes and an empty link are refused, and each refusal leaves one log
    // line, five in all.
    for (const char* link : {"http://play.example/app", "market://details?id=x",
                             "javascript:alert(1)", "file:///etc/passwd", ""})
        callbacks->onOpenStoreLinkGenerated(link);
    EXPECT_TRUE(application.openedURLs().empty());
    EXPECT_EQ(log.lines().size(), 5u);
    callbacks->onOpenStoreLinkGenerated("https://play.example/store/apps/details?id=x");
    EXPECT_EQ(application.openedURLs(),
              std::vector<std::string>{"https://play.example/store/apps/details?id=x"});
    // An invite link is made to be passed on, not opened, so the count stays at 1 even though the
    // address is https.
    callbacks->onInviteLinkGenerated("https://invite.example/x");
    EXPECT_EQ(application.openedURLs().size(), 1u);
}

// The result of call() says whether the name is known, not how things went: the failure callback
// also returns true, and its reason ends up in the log.
TEST_F(AttributionCallbacksTest, TheServiceCallsOperationsByName) {
    RaisedFlows raised;
    EXPECT_TRUE(callbacks->call("onConversionDataSuccess",
                                R"({"is_first_launch":true,"af_dp":"quilogrubble://diamonds"})"));
    EXPECT_EQ(raised.popups, std::vector<FLOW>{FLOW::IAP_MENU_OPEN});
    eng::LogCapture log;
    EXPECT_TRUE(callbacks->call("onConversionDataFail", "timeout"));
    EXPECT_TRUE(log.containsPart("timeout"));
    EXPECT_FALSE(callbacks->call("onSomethingElse", "x"));
}

// The game as started, with every screen template in place.
class AttributionAppOpenTest : public ::testing::Test {
protected:
    AttributionAppOpenTest() { ScreenIAP::DefaultTab = Tab::Diamond; }
    ~AttributionAppOpenTest() override { ScreenIAP::DefaultTab = Tab::Diamond; }
    // Looked up in the started game's own world, so these tests use the component the game has set
    // up and not one they add.
    app::AttributionCallbacks& callbacks() {
        return *game.world.findComponent<app::AttributionCallbacks>();
    }
    test::FlowWorld game;
};

// The shop is already open on the Sauce tab. Changing DefaultTab alone would not move it, so the
// link closes and reopens it, and both flows are raised within the one call.
TEST_F(AttributionAppOpenTest, AShopLinkReopensAnOpenShopOnItsTabInOneDrain) {
    ScreenIAP::DefaultTab = Tab::Sauce;
    game.perform(FLOW::IAP_MENU_OPEN);
    ASSERT_TRUE(game.openScreens().count("InAppPurchaseScreen"));
    RaisedFlows raised;
    callbacks().onAppOpenAttribution(R"({"af_dp":"quilogrubble://diamonds","pid":"x"})");
    EXPECT_EQ(ScreenIAP::DefaultTab, Tab::Diamond);
    EXPECT_EQ(raised.flows, (std::vector<FLOW>{FLOW::IAP_MENU_CLOSE, FLOW::IAP_MENU_OPEN}));
    // The flows are raised at once, but the screens get a few frames to follow before they are
    // checked.
    game.frames(6);
    EXPECT_TRUE(game.openScreens().count("InAppPurchaseScreen"));
}

// What is open decides the first flow: an open shop or an already open offer is closed before the
// offer opens. With nothing open there is no needless close.
TEST_F(AttributionAppOpenTest, TheOfferLinkClosesWhatIsOpenFirst) {
    struct Case {
        const char* name;
        bool shopOpen;
        bool offerOpen;
        std::vector<FLOW> flows;
    };
    const Case cases[] = {
        {"nothing open", false, false, {FLOW::SPECIAL_OFFER_OPEN}},
        {"shop open", true, false, {FLOW::IAP_MENU_CLOSE, FLOW::SPECIAL_OFFER_OPEN}},
        {"offer open", false, true, {FLOW::SPECIAL_OFFER_CLOSE, FLOW::SPECIAL_OFFER_OPEN}},
    };
    for (const Case& c : cases) {
        // The game is shared by the cases, so both screens are closed before each one sets up its
        // own starting state.
        game.perform(FLOW::IAP_MENU_CLOSE);
        game.perform(FLOW::SPECIAL_OFFER_CLOSE);
        if (c.shopOpen) game.perform(FLOW::IAP_MENU_OPEN);
        if (c.offerOpen) game.perform(FLOW::SPECIAL_OFFER_OPEN);
        // Created after the set-up, so the flows that prepared the case are not recorded.
        RaisedFlows raised;
        callbacks().onAppOpenAttribution(R"({"af_dp":"quilogrubble://special_offer"})");
        EXPECT_EQ(raised.flows, c.flows) << c.name;
        game.frames(6);
        EXPECT_TRUE(game.openScreens().count("SpecialOffer")) << c.name;
    }
}

// The cases are data without a link, a link whose capital letter does not match, and valid JSON
// that is a list and not an object.
TEST_F(AttributionAppOpenTest, AnOpeningWithoutOurLinkRaisesNothing) {
    for (const char* json : {R"({"pid":"x"})", R"({"af_dp":"quilogrubble://Diamonds"})", "[]"}) {
        RaisedFlows raised;
        callbacks().onAppOpenAttribution(json);
        EXPECT_TRUE(raised.flows.empty()) << json;
    }
}

}  // namespace
