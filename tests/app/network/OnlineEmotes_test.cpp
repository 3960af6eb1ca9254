// Emotes against a person: the picked mood travels as op code 4000 (and
// the computer stays out of it); the opponent's emote shows in its bubble.
#include <gtest/gtest.h>

#include "app/match/PlayerProfileAI.h"
#include "app/network/NetworkHub.h"
#include "app/startup/StartupFixture.h"
#include "app/ui/ChatBubbleButton.h"
#include "app/ui/ChatBubbleDisplay.h"
#include "engine/json/record.h"
#include "engine/ui/button.h"
#include "pw/scheduling/Timer.h"

namespace {

// Builds a small scene for a match against a person: an enabled hub, a local and an opponent
// bubble, and the mood button that draws into the local one. Timers and the computer's profile
// keep static state, so the destructor resets both for the next test.
class OnlineEmotesTest : public test::StartupFixture {
protected:
    OnlineEmotesTest() {
        database->loadManifests(store);
        pw::Timer::resetForTests();
        app::PlayerProfileAI::setAnnoyanceLevel(1);
        hub = world->createObject("Hub")->addComponent<app::NetworkHub>();
        hub->IsEnabled = true;
        hub->sendMatchState = [this](std::int32_t op, const std::string& json) {
            // Other op codes are dropped, so the size of sent counts emotes alone.
            if (op == app::OpCode::FOODMOJI) sent.push_back(json);
        };
        // With an empty database the id stays 0; the first test asserts that there are entries
        // before it relies on it.
        if (!Database().empty()) emote = Database().begin()->first;
        local = world->createUIObject("LocalDisplay")->addComponent<app::ChatBubbleDisplay>();
        eng::GameObject* other = world->createUIObject("OpponentDisplay");
        // The object stays inactive until isLocal is false, so whatever runs on activation already
        // sees the opponent's display.
        other->setActive(false);
        opponent = other->addComponent<app::ChatBubbleDisplay>();
        opponent->isLocal = false;
        other->setActive(true);
        eng::GameObject* object = world->createUIObject("ChatBubbleButton");
        // Inactive for the same reason: the renderer, the emote id and every page icon are in
        // place before the button wakes.
        object->setActive(false);
        object->addComponent<eng::Button>();
        button = object->addComponent<app::ChatBubbleButton>();
        button->emojiRenderer = local;
        button->emoteId = emote;
        for (auto& icon : button->pageIcons)
            icon = world->createUIObject("Mood", object)->addComponent<eng::Button>();
        object->setActive(true);
        frame();
    }
    ~OnlineEmotesTest() override {
        pw::Timer::resetForTests();
        app::PlayerProfileAI::resetForTests();
    }
    static const app::FoodmojiManifest::RecordMap& Database() { return app::Database::Foodmojis(); }

    app::NetworkHub* hub = nullptr;
    app::ChatBubbleDisplay* local = nullptr;
    app::ChatBubbleDisplay* opponent = nullptr;
    app::ChatBubbleButton* button = nullptr;
    std::vector<std::string> sent;
    int emote = 0;
};

TEST_F(OnlineEmotesTest, APickedMoodTravelsToTheOpponentAndTheComputerStaysOut) {
    ASSERT_FALSE(Database().empty());
    button->OnChatBubbleButtonClick();
    seconds(0.5);
    button->OnFoodmojiButtonClick(app::FoodmojiType::Angry);
    ASSERT_EQ(sent.size(), 1u);
    auto data = eng::fromJson<app::FoodmojiNetworkData>(sent[0]);
    ASSERT_TRUE(data);
    EXPECT_EQ(data.value->id, emote);
    EXPECT_EQ(data.value->type, app::FoodmojiType::Angry);
    // The constructor cleared the timers, so an answer scheduled by the pick would show up here as
    // a pending one.
    EXPECT_EQ(pw::Timer::pendingCount(), 0u) << "no computer answer in a match against a person";
    EXPECT_NE(local->state(), app::ChatBubbleDisplay::State::Closed);
}

TEST_F(OnlineEmotesTest, TheOpponentsEmoteShowsInItsBubble) {
    // The literal 1 fixes the wire value of the mood: it must be read as Sad.
    hub->ReceiveMatchState(app::OpCode::FOODMOJI,
                           R"({"id":)" + std::to_string(emote) + R"(,"type":1})");
    EXPECT_NE(opponent->state(), app::ChatBubbleDisplay::State::Closed);
    EXPECT_EQ(opponent->displayedType(), app::FoodmojiType::Sad);
    // Both displays live in the same world, and only the one that is not local may open.
    EXPECT_EQ(local->state(), app::ChatBubbleDisplay::State::Closed);
}

}  // namespace
