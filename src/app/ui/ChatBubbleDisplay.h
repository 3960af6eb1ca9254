// One emote bubble of the battle HUD: the local one shows what the player
// just sent, the opponent's what the opponent sent (op code 4000) or the
// computer answered.
// An emote grows the bubble, shows the mood's picture, plays the mood's
// sound and, after DisplaySeconds, shrinks it away; a new emote while one
// shows replaces it and starts the time again.
#pragma once

#include <string>

#include "app/data/FoodmojiData.h"
#include "engine/component.h"
#include "engine/event.h"

namespace eng {
class Image;
}

namespace app {

struct FoodmojiNetworkData;

class ChatBubbleDisplay : public eng::Component {
public:
    enum class State { Closed, Growing, Display, Shrinking };

    static constexpr float kGrowDelay = 0.25f;
    static constexpr float kSizeSpeed = 3200;  // units a second
    static constexpr float kShownWidth = 379.9f, kShownHeight = 366.4f;

    float DisplaySeconds = 2.5f;
    bool isLocal = true;
    eng::Image* emote = nullptr;  // the mood's picture

    void awake() override;
    void update() override;

    void OnFoodmoji(const FoodmojiNetworkData& data);
    State state() const { return state_; }
    FoodmojiType displayedType() const { return displayedType_; }

    // The HUD's picture of each mood.
    static std::string MoodSprite(FoodmojiType mood);

private:
    State state_ = State::Closed;
    FoodmojiType displayedType_ = FoodmojiType::Silly;
    float wait_ = 0;
    float shown_ = 0;
    bool soundQueued_ = false;
};

}  // namespace app
