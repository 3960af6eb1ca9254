/*
 * Checks the sauce bar, which shows the player's sauce as a number and as a fill out of 75, with a
 * buy button while the bar is at most half full. Tests change the sauce on the player record and
 * step frames; the widget hears of the change and animates towards it. The later tests build the
 * same bar from a JSON layout, where its parts are found by name, and cover a layout that lacks
 * one of them.
 */
#include "app/ui/DisplaySauceCount.h"

#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "app/common/ConstantsApp.h"
#include "app/common/FLOW.h"
#include "app/ui/DisplayFixture.h"
#include "app/ui/ScreenIAP.h"
#include "app/ui/widgets/Widgets.h"
#include "engine/assets/template.h"
#include "engine/builtin_components.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "platform/analytics/InProcessAnalytics.h"
#include "platform/attribution/InProcessAttribution.h"

namespace {

class DisplaySauceCountTest : public test::DisplayFixture {
protected:
    // The base goes first, as it builds the database the widget reads. ConstantsApp is reset
    // before the services are bound, so nothing left from an earlier test stays in force.
    void SetUp() override {
        DisplayFixture::SetUp();
        app::ConstantsApp::resetForTests();
        app::ConstantsApp::bindServices(&analytics, &attribution);
        app::ConstantsApp::AnalyticsEnabled = true;
    }
    void TearDown() override {
        app::ConstantsApp::resetForTests();
        DisplayFixture::TearDown();
    }

    // Each call overwrites `count`, `fill` and `button`, so they point at the newest bar, while
    // older bars stay in the world. Without a button the pointer is null and must not be followed.
    app::DisplaySauceCount* makeWidget(bool withButton = true) {
        eng::GameObject* root = world.createUIObject("SauceBar", nullptr);
        count = world.createUIObject("Count", root)->addComponent<eng::Label>();
        fill = world.createUIObject("Fill", root)->addComponent<eng::Image>();
        button =
            withButton ? world.createUIObject("Buy", root)->addComponent<eng::Button>() : nullptr;
        return root->addComponent<app::DisplaySauceCount>(*count, *fill, button);
    }

    platform::InProcessAnalytics analytics;
    platform::InProcessAttribution attribution;
    eng::Label* count = nullptr;
    eng::Image* fill = nullptr;
    eng::Button* button = nullptr;
};

// Half of 75 is 37.5, so 37 still shows the button and 38 is the first amount to hide it.
TEST_F(DisplaySauceCountTest, TheBuyButtonShowsUpToHalfFull) {
    struct Case {
        int sauce;
        float fill;
        bool button;
    } cases[] = {{-1, 1.0f, false}, {37, 37 / 75.0f, true}, {38, 38 / 75.0f, false}, {0, 0, true}};
    // The -1 row has to stay first: it relies on a record whose sauce was never set, and every
    // later row sets it. The widget is built after the value, so it starts there and one frame is
    // enough.
    for (const Case& c : cases) {
        if (c.sauce != -1) player().setSauce(c.sauce);  // -1: a new player, read as full
        makeWidget();
        frames(1);
        EXPECT_FLOAT_EQ(fill->fillAmount(), c.fill) << c.sauce;
        EXPECT_EQ(button->gameObject().activeSelf(), c.button) << c.sauce;
        EXPECT_EQ(count->text(), std::to_string(player().Sauce())) << c.sauce;
    }
}

// From 10 to 40 the number needs 30 steps: one on the change itself and 29 in the frames after it,
// which just fits the half second the bar takes.
TEST_F(DisplaySauceCountTest, AChangeAnimatesTheBarAndCountsOneAFrame) {
    player().setSauce(10);
    app::DisplaySauceCount* widget = makeWidget();
    frames(1);
    player().setSauce(40);
    EXPECT_TRUE(widget->animating());
    std::vector<std::string> shown;
    // Read before the first animated frame, so a drop right at the start would also count as not
    // rising.
    float lastFill = fill->fillAmount();
    bool rising = true;
    while (widget->animating()) {
        frames(1);
        shown.push_back(count->text());
        rising = rising && fill->fillAmount() >= lastFill;
        lastFill = fill->fillAmount();
    }
    EXPECT_TRUE(rising);
    // An ASSERT, because the lines below index into `shown`.
    ASSERT_GE(shown.size(), 29u);  // half a second of frames
    EXPECT_EQ(shown[0], "12");     // 11 on the change, one more each frame
    EXPECT_EQ(shown[5], "17");
    EXPECT_EQ(count->text(), "40");
    EXPECT_FLOAT_EQ(fill->fillAmount(), 40 / 75.0f);
    // The finished value becomes the start of the next animation, so a later change would run from
    // 40 and not from 10.
    EXPECT_FLOAT_EQ(widget->startingSauceCount(), 40);
    EXPECT_FALSE(button->gameObject().activeSelf());  // 40 of 75 is over half
}

// A quarter of a second is about halfway through the animation, where a straight run from 0 to 75
// would fill about half the bar. A fill still at 0 shows that the curve decides the shape.
TEST_F(DisplaySauceCountTest, ACurveShapesTheBar) {
    player().setSauce(0);
    eng::GameObject* root = world.createUIObject("SauceBar", nullptr);
    count = world.createUIObject("Count", root)->addComponent<eng::Label>();
    fill = world.createUIObject("Fill", root)->addComponent<eng::Image>();
    // Holds at 0 until the very end.
    root->addComponent<app::DisplaySauceCount>(*count, *fill, nullptr,
                                               eng::AnimationCurve::constant(0, 1, 0));
    frames(1);
    player().setSauce(75);
    runFor(0.25);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0);
}

TEST_F(DisplaySauceCountTest, BuyingOpensTheShopOnItsSaucePage) {
    std::vector<app::FLOW> flows;
    app::ConstantsEvent::eventFlow.add(
        [&flows](app::FLOW flow, app::GameStateEnum) { flows.push_back(flow); });
    // Starts on the other page, so finding Sauce afterwards proves that the click changed it. The
    // tab is class-wide and the fixture does not reset it, hence the same line at the end of the
    // test.
    app::ScreenIAP::DefaultTab = app::ScreenIAP::TAB_TYPE::Diamond;
    // 5 of 75 is under half, so the button is on show when it is clicked.
    player().setSauce(5);
    makeWidget();
    frames(1);
    button->onClick.raise();
    EXPECT_EQ(flows, std::vector<app::FLOW>{app::FLOW::IAP_MENU_OPEN});
    EXPECT_EQ(app::ScreenIAP::DefaultTab, app::ScreenIAP::TAB_TYPE::Sauce);
    const auto events = analytics.events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "OpenIAP");
    EXPECT_EQ(events[0].parameters,
              (std::vector<platform::AnalyticsParameter>{
                  platform::AnalyticsParameter::text("from_game_location", "sauce_bar"),
                  platform::AnalyticsParameter::text("category", "iap")}));
    ASSERT_EQ(attribution.events("af_iap_open_iap").size(), 1u);
    EXPECT_EQ(attribution.events()[0].value("af_from_game_location"), "sauce_bar");
    app::ScreenIAP::DefaultTab = app::ScreenIAP::TAB_TYPE::Diamond;
}

// Two bars live side by side here, one without a button. The fill is checked before the second
// makeWidget, which points `fill` at the other bar.
TEST_F(DisplaySauceCountTest, TheButtonIsOptionalAndMayGoFirst) {
    player().setSauce(5);
    app::DisplaySauceCount* bare = makeWidget(false);
    frames(1);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 5 / 75.0f);
    // A whole layout goes children first: the widget must not reach for its gone button.
    eng::GameObject& layout = makeWidget()->gameObject();
    frames(1);
    world.destroyImmediate(&layout);
    world.destroyImmediate(&bare->gameObject());
    // Both widgets are gone by now. A subscription that outlived its widget would be called by
    // this change and touch freed memory.
    player().setSauce(6);  // nobody left listening
    frames(1);
}

}  // namespace

namespace display_sauce_template_test {

// A screen's layout names the bar's parts; the widget finds them after the build.
nlohmann::json sauceBarTemplate(bool withFill) {
    nlohmann::json bar = nlohmann::json::parse(R"({
      "name": "SauceBar",
      "components": [{"type": "DisplaySauceCount", "sauceCountText": "Count",
                      "sauceFillImage": "Fill", "buySauceButton": "Buy"}],
      "children": [
        {"name": "Count", "components": [{"type": "Label", "text": ""}]},
        {"name": "Buy", "components": [{"type": "Image"}, {"type": "Button"}]}
      ]
    })");
    // The widget's settings name "Fill" in either case, so leaving the child out gives a reference
    // that finds nothing.
    if (withFill)
        bar["children"].push_back(nlohmann::json::parse(
            R"({"name": "Fill", "components": [{"type": "Image", "imageType": "filled"}]})"));
    return bar;
}

TEST_F(DisplaySauceCountTest, AScreenTemplatePlacesTheBar) {
    // Both registrations come before instantiate, which has to turn type names such as "Label" and
    // "DisplaySauceCount" into components.
    eng::registerEngineComponents();
    app::registerWidgetComponents();
    player().setSauce(30);
    auto tmpl = eng::Template::fromJson("SauceBar", sauceBarTemplate(true));
    eng::GameObject* bar = eng::instantiate(world, *tmpl);
    frames(1);
    auto* shown = bar->findChild("Count")->getComponent<eng::Label>();
    EXPECT_EQ(shown->text(), "30");
    EXPECT_FLOAT_EQ(bar->findChild("Fill")->getComponent<eng::Image>()->fillAmount(), 30 / 75.0f);
    EXPECT_TRUE(bar->findChild("Buy")->activeSelf());
    player().setSauce(60);
    // 40 frames are about 0.67 seconds, longer than the half-second animation, and more than the
    // 30 steps from 30 to 60.
    frames(40);
    EXPECT_EQ(shown->text(), "60");
    EXPECT_FALSE(bar->findChild("Buy")->activeSelf());
}

// The number and the bar are required, unlike the button: without one of them the widget switches
// its whole object off.
TEST_F(DisplaySauceCountTest, ATemplateWithoutTheBarHidesTheWidgetAndSaysSo) {
    eng::registerEngineComponents();
    app::registerWidgetComponents();
    // Opened before the template is built, so an error raised during the build is caught as well.
    eng::LogCapture log;
    auto tmpl = eng::Template::fromJson("SauceBar", sauceBarTemplate(false));
    eng::GameObject* bar = eng::instantiate(world, *tmpl);
    frames(2);
    EXPECT_FALSE(bar->activeSelf());
    std::vector<std::string> errors;
    for (const eng::LogLine& line : log.lines())
        if (line.level == eng::LogLevel::Error) errors.push_back(line.text);
    // Two frames have run, so a single error also shows that the complaint is not repeated each
    // frame.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("lacks its number or bar"), std::string::npos);
}

}  // namespace display_sauce_template_test
