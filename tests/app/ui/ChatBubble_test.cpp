// The emote button and bubbles: the picker opens on a tap, a mood closes it
// and, against a computer that is annoyed enough, schedules its answer; a
// press outside closes it; an emote the game does not know is not shown.
#include "app/ui/ChatBubbleButton.h"

#include <gtest/gtest.h>

#include "app/common/ConstantsApp.h"
#include "app/match/PlayerProfileAI.h"
#include "app/network/NetworkHub.h"
#include "app/ui/ChatBubbleDisplay.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "platform/analytics/InProcessAnalytics.h"
#include "platform/attribution/InProcessAttribution.h"
#include "pw/scheduling/Timer.h"

namespace {

class ChatBubbleTest : public ::testing::Test {
protected:
    // Timers live in class-wide state, so the queue is emptied before anything here can add to it;
    // the tests below count pending timers exactly. The button is wired while inactive and woken
    // last, and one frame runs so that each test starts from a settled picker.
    ChatBubbleTest() {
        pw::Timer::resetForTests();
        eng::GameObject* shown = world.createUIObject("LocalDisplay");
        display = shown->addComponent<app::ChatBubbleDisplay>();
        eng::GameObject* object = world.createUIObject("ChatBubbleButton");
        object->setActive(false);
        object->addComponent<eng::Button>();
        button = object->addComponent<app::ChatBubbleButton>();
        button->emojiRenderer = display;
        // Taken by reference, so the loop fills the button's own array; a copy would leave its
        // icons unset.
        for (auto& icon : button->pageIcons)
            icon = world.createUIObject("Mood", object)->addComponent<eng::Button>();
        object->setActive(true);
        world.step(1.0 / 60);
    }
    ~ChatBubbleTest() override {
        pw::Timer::resetForTests();
        app::PlayerProfileAI::resetForTests();
    }
    // Steps whole frames, so the time is rounded up to a frame: 0.5 seconds is about 30 steps.
    void frames(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60)
            world.step(1.0 / 60);
    }
    eng::World world;
    app::ChatBubbleDisplay* display = nullptr;
    app::ChatBubbleButton* button = nullptr;
};

// The level of 1 is what makes the computer answer here; the next test takes the same path with -1
// and gets no timer.
TEST_F(ChatBubbleTest, AMoodClosesThePickerAndTheComputerAnswersWhenAnnoyed) {
    app::PlayerProfileAI::setAnnoyanceLevel(1);
    button->OnChatBubbleButtonClick();
    frames(0.5f);
    // An ASSERT, since a mood picked from a closed picker would make the later checks meaningless.
    ASSERT_EQ(button->state(), app::ChatBubbleButton::State::Open);
    EXPECT_TRUE(button->pageIcons[0]->gameObject().activeSelf());
    button->OnFoodmojiButtonClick(app::FoodmojiType::Sad);
    EXPECT_EQ(button->state(), app::ChatBubbleButton::State::Closing);
    // Counted before any further frame, while the answer cannot have fired yet. Exactly one also
    // shows that closing the picker puts no timer of its own in this queue.
    EXPECT_EQ(pw::Timer::pendingCount(), 1u) << "the computer's answer is on its way";
    frames(0.5f);
    EXPECT_EQ(button->state(), app::ChatBubbleButton::State::Closed);
}

// The count is again read straight after the pick, so zero means that no answer was scheduled, not
// that one has already fired.
TEST_F(ChatBubbleTest, AComputerAtPeaceStaysQuiet) {
    app::PlayerProfileAI::setAnnoyanceLevel(-1);
    button->OnChatBubbleButtonClick();
    frames(0.5f);
    button->OnFoodmojiButtonClick(app::FoodmojiType::Silly);
    EXPECT_EQ(pw::Timer::pendingCount(), 0u);
}

// Online the emote goes to the other phone and is logged, in analytics and
// attribution alike; nothing is drawn for a computer's answer.
TEST_F(ChatBubbleTest, OnlineAMoodIsSentAndLoggedWithItsEmoteMoodAndPlace) {
    platform::InProcessAnalytics analytics;
    platform::InProcessAttribution attribution;
    app::ConstantsApp::bindServices(&analytics, &attribution);
    app::ConstantsApp::AnalyticsEnabled = true;
    std::vector<std::int32_t> sent;
    auto* hub = world.createObject("Hub")->addComponent<app::NetworkHub>();
    // Enabled and with both players connected: together these make the match count as online.
    hub->IsEnabled = true;
    hub->State = app::NetworkHubState::BothConnected;
    // Keeps the op code and drops the payload, so this test checks what kind of message goes out,
    // not its contents.
    hub->sendMatchState = [&sent](std::int32_t op, const std::string&) { sent.push_back(op); };
    // The same level that draws an answer in the offline test, so the zero timers below come from
    // the connection and not from a calm computer.
    app::PlayerProfileAI::setAnnoyanceLevel(1);
    button->emoteId = 7;
    button->analyticLocation = "battle-hud";
    button->OnChatBubbleButtonClick();
    frames(0.5f);
    button->OnFoodmojiButtonClick(app::FoodmojiType::Angry);
    EXPECT_EQ(sent, std::vector<std::int32_t>{app::OpCode::FOODMOJI});
    EXPECT_EQ(pw::Timer::pendingCount(), 0u) << "no computer answers a person";
    const auto events = analytics.events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "FoodmojiSent");
    // Compared as a vector, so the order of the parameters matters as well as their values. The id
    // is a number here, while attribution further down carries it as the text "7".
    const std::vector<platform::AnalyticsParameter> expected{
        platform::AnalyticsParameter::number("foodmoji_id", 7),
        platform::AnalyticsParameter::text("foodmoji_type", "Angry"),
        platform::AnalyticsParameter::text("location", "battle-hud"),
        platform::AnalyticsParameter::text("category", "pvp")};
    EXPECT_EQ(events[0].parameters, expected);
    const auto af = attribution.events("af_pvp_foodmoji_sent");
    ASSERT_EQ(af.size(), 1u);
    EXPECT_EQ(af[0].value("af_foodmoji_id"), "7");
    EXPECT_EQ(af[0].value("af_foodmoji_type"), "Angry");
    EXPECT_EQ(af[0].value("af_location"), "battle-hud");
    // Both services are locals of this test, so they are unbound before they go out of scope;
    // ConstantsApp would otherwise keep pointers to dead objects.
    app::ConstantsApp::unbindServices(&analytics, &attribution);
    app::ConstantsApp::resetForTests();
}

// Offline nothing is logged; the picker is open as soon as it starts growing.
TEST_F(ChatBubbleTest, OfflineNothingIsLoggedAndThePickerOpensAsItGrows) {
    platform::InProcessAnalytics analytics;
    platform::InProcessAttribution attribution;
    app::ConstantsApp::bindServices(&analytics, &attribution);
    // Switched on so that the empty logs below are due to being offline, not to logging being
    // disabled.
    app::ConstantsApp::AnalyticsEnabled = true;
    button->OnChatBubbleButtonClick();
    // No frame has run since the click, so the state changes within the click itself and a mood
    // can be picked at once.
    EXPECT_EQ(button->state(), app::ChatBubbleButton::State::Open) << "it opens as it grows";
    button->OnFoodmojiButtonClick(app::FoodmojiType::Sad);
    EXPECT_TRUE(analytics.events().empty());
    EXPECT_TRUE(attribution.events().empty());
    app::ConstantsApp::unbindServices(&analytics, &attribution);
    app::ConstantsApp::resetForTests();
}

TEST_F(ChatBubbleTest, AnEmoteTheGameDoesNotKnowIsNotShown) {
    app::FoodmojiNetworkData unknown;
    unknown.id = 9999;
    // Handed straight to the display, past button and network, as a message from another phone
    // could carry any id.
    display->OnFoodmoji(unknown);
    EXPECT_EQ(display->state(), app::ChatBubbleDisplay::State::Closed);
}

}  // namespace
