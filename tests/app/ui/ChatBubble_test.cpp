// The emote button and bubbles: the picker opens on a tap, a mood closes it
// and, against a computer that is annoyed enough, schedules its answer; a
// press outside closes it; an emote the game does not know is not shown.
#include "app/ui/ChatBubbleButton.h"

#include <gtest/gtest.h>

#include "app/match/PlayerProfileAI.h"
#include "app/ui/ChatBubbleDisplay.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "pw/scheduling/Timer.h"

namespace {

class ChatBubbleTest : public ::testing::Test {
protected:
    ChatBubbleTest() {
        pw::Timer::resetForTests();
        eng::GameObject* shown = world.createUIObject("LocalDisplay");
        display = shown->addComponent<app::ChatBubbleDisplay>();
        eng::GameObject* object = world.createUIObject("ChatBubbleButton");
        object->setActive(false);
        object->addComponent<eng::Button>();
        button = object->addComponent<app::ChatBubbleButton>();
        button->emojiRenderer = display;
        for (auto& icon : button->pageIcons)
            icon = world.createUIObject("Mood", object)->addComponent<eng::Button>();
        object->setActive(true);
        world.step(1.0 / 60);
    }
    ~ChatBubbleTest() override {
        pw::Timer::resetForTests();
        app::PlayerProfileAI::resetForTests();
    }
    void frames(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60)
            world.step(1.0 / 60);
    }
    eng::World world;
    app::ChatBubbleDisplay* display = nullptr;
    app::ChatBubbleButton* button = nullptr;
};

TEST_F(ChatBubbleTest, AMoodClosesThePickerAndTheComputerAnswersWhenAnnoyed) {
    app::PlayerProfileAI::setAnnoyanceLevel(1);
    button->OnChatBubbleButtonClick();
    frames(0.5f);
    ASSERT_EQ(button->state(), app::ChatBubbleButton::State::Open);
    EXPECT_TRUE(button->pageIcons[0]->gameObject().activeSelf());
    button->OnFoodmojiButtonClick(app::FoodmojiType::Sad);
    EXPECT_EQ(button->state(), app::ChatBubbleButton::State::Closing);
    EXPECT_EQ(pw::Timer::pendingCount(), 1u) << "the computer's answer is on its way";
    frames(0.5f);
    EXPECT_EQ(button->state(), app::ChatBubbleButton::State::Closed);
}

TEST_F(ChatBubbleTest, AComputerAtPeaceStaysQuiet) {
    app::PlayerProfileAI::setAnnoyanceLevel(-1);
    button->OnChatBubbleButtonClick();
    frames(0.5f);
    button->OnFoodmojiButtonClick(app::FoodmojiType::Silly);
    EXPECT_EQ(pw::Timer::pendingCount(), 0u);
}

TEST_F(ChatBubbleTest, AnEmoteTheGameDoesNotKnowIsNotShown) {
    app::FoodmojiNetworkData unknown;
    unknown.id = 9999;
    display->OnFoodmoji(unknown);
    EXPECT_EQ(display->state(), app::ChatBubbleDisplay::State::Closed);
}

}  // namespace
