// The local player's emote button in the battle HUD. Closed it is a small
// bubble with an ellipsis that bobs now and then; a tap (while the local
// bubble shows nothing) grows it into a picker with the four moods of the
// player's emote; a mood sends that emote: the local bubble shows it and,
// against the computer, the computer answers with the chance of its
// annoyance level, 0.5 to 1 second later; online the emote goes to the
// other phone and is logged ("pvp/FoodmojiSent", "af_pvp_foodmoji_sent").
// An emote picked in the strip opens its page (OpeningPage, PageOpen, back
// through ClosingPage). A press outside the open picker closes it without
// sending; after a send the bubble shrinks and is Closed again, bobbing. An open quit confirmation
// closes when the button is tapped.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/data/FoodmojiData.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"

namespace eng {
class Button;
class GameObject;
class Image;
}  // namespace eng

namespace app {

class ChatBubbleDisplay;
class FoodmojiPageButton;

class ChatBubbleButton : public eng::Component {
public:
    // The bubbles' shared states; the button never slides, shows, nor cools
    // down.
    enum class State : std::int32_t {
        None = 0,
        Closed = 1,
        Opening = 2,
        Open = 3,
        Sliding = 4,
        OpeningPage = 5,
        PageOpen = 6,
        ClosingPage = 7,
        Display = 8,
        Closing = 9,
        Cooldown = 10,
    };

    static constexpr const char* AI_EMOJI_RESPONSE_TIMER_KEY = "ai_emoji_response_timer";
    static constexpr eng::Vec2 kOpenSize{625, 350};
    static constexpr eng::Vec2 kClosedSize{121, 117};
    static constexpr float kSizeSpeed = 2500;

    ChatBubbleDisplay* emojiRenderer = nullptr;  // the local display
    eng::GameObject* ellipsis = nullptr;         // the "..." shown while closed
    std::array<eng::Button*, 4> pageIcons{};     // Angry, Anxious, Sad, Silly
    int emoteId = 0;                             // the emote the moods belong to
    // The strip's content and its entry template; without them the picker
    // shows the moods of `emoteId` alone.
    eng::GameObject* foodmojiButtonParent = nullptr;
    std::function<FoodmojiPageButton*(eng::GameObject* parent)> stripEntry;
    static constexpr float kEntrySpacing = 115;
    static constexpr float kFirstEntryX = 65.71429f;
    static constexpr float kStripMargin = 30;
    // The "location" of the sent-emote events.
    std::string analyticLocation = "battle";

    // Also at teardown without a destruction step: no handler outlives it.
    ~ChatBubbleButton() override { onDestroy(); }
    void awake() override;
    void start() override;
    void onDestroy() override;
    void update() override;

    void OnChatBubbleButtonClick();
    void OnFoodmojiButtonClick(FoodmojiType mood);
    // Selects that emote: the mood icons show its four pictures.
    void GoToButtonPage(int id);
    // The picker's back control: from an emote's page back to the strip.
    void OnBackButtonClick();
    State state() const { return state_; }
    // The emotes of the strip in strip order: the owned ones first (in
    // reverse record order), then the others in record order; the two event
    // emotes (13, 14) only once owned.
    static std::vector<int> StripOrder();
    const std::vector<FoodmojiPageButton*>& emojiPageButtons() const { return entries_; }

    static constexpr std::array<FoodmojiType, 4> kIconMoods{
        FoodmojiType::Angry, FoodmojiType::Anxious, FoodmojiType::Sad, FoodmojiType::Silly};

private:
    void setState(State state);
    void showIcons(bool shown);
    void onPress();
    void buildStrip();

    State state_ = State::None;
    eng::Vec2 sizeTarget_ = kClosedSize;
    eng::Ref<eng::Button> button_;
    bool listening_ = false;  // from awake to the first onDestroy
    eng::Vec2 ellipsisHome_{};
    float bobWait_ = 0, bobTime_ = -1;
    std::vector<FoodmojiPageButton*> entries_;
    bool isFirstOpen_ = true;
};

}  // namespace app
