/*
 * Runs one emote bubble as a small state machine: OnFoodmoji stores the mood, swaps the picture
 * and enters Growing, and update then changes the size frame by frame through Display and
 * Shrinking back to Closed. A bubble with isLocal unset takes its emotes from two events; a local
 * one subscribes to nothing and depends on direct calls of OnFoodmoji. The picture is optional, so
 * it is checked before each use.
 */
#include "app/ui/ChatBubbleDisplay.h"

#include <algorithm>

#include "app/data/Database.h"
#include "app/match/PlayerProfileAI.h"
#include "app/network/NetworkHub.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/world.h"
#include "pw/sound/SoundManager.h"
#include "pw/sound/SoundManifest.h"

namespace app {

namespace {

const char* moodSound(FoodmojiType mood) {
    switch (mood) {
        case FoodmojiType::Silly:
            return "sfxFoodmojiLaugh";
        case FoodmojiType::Sad:
            return "sfxFoodmojiCry";
        case FoodmojiType::Angry:
            return "sfxFoodmojiGrunt";
        case FoodmojiType::Anxious:
            return "sfxFoodmojiSigh";
    }
    // A value outside the four moods ends here and gets the laugh; MoodSprite falls back to the
    // silly face in the same way.
    return "sfxFoodmojiLaugh";
}

float toward(float value, float target, float step) {
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

}  // namespace

std::string ChatBubbleDisplay::MoodSprite(FoodmojiType mood) {
    switch (mood) {
        case FoodmojiType::Silly:
            return "hud/emote_silly";
        case FoodmojiType::Sad:
            return "hud/emote_sad";
        case FoodmojiType::Angry:
            return "hud/emote_angry";
        case FoodmojiType::Anxious:
            return "hud/emote_anxious";
    }
    return "hud/emote_silly";
}

void ChatBubbleDisplay::awake() {
    if (!isLocal) {
        subscribe(PlayerProfileAI::OnFoodmoji,
                  [this](const FoodmojiNetworkData& d) { OnFoodmoji(d); });
        subscribe(NetworkHub::OnFoodmoji, [this](const FoodmojiNetworkData& d) { OnFoodmoji(d); });
    }
    gameObject().rectTransform()->setSizeDelta({0, 0});
    if (emote) emote->setEnabled(false);
}

void ChatBubbleDisplay::OnFoodmoji(const FoodmojiNetworkData& data) {
    // An emote this game does not know is not shown.
    const FoodmojiData* record = Database::Foodmojis().get(data.id);
    // Leaves before any field changes, so an emote already showing runs on undisturbed.
    if (!record) return;
    displayedType_ = data.type;
    // The emote's own picture for the mood; the plain mood face without one.
    const std::string& picture = record->GetSprite(data.type);
    if (emote) emote->setSprite(picture.empty() ? MoodSprite(data.type) : picture);
    soundQueued_ = true;
    shown_ = 0;
    // Only a closed or shrinking bubble waits before it grows. One at full size passes through
    // Growing in a single update, which plays the new sound.
    wait_ = state_ == State::Closed || state_ == State::Shrinking ? kGrowDelay : 0;
    state_ = State::Growing;
}

void ChatBubbleDisplay::update() {
    const float dt = world().time().deltaTime;
    eng::RectTransform* rect = gameObject().rectTransform();
    eng::Vec2 size = rect->sizeDelta();
    switch (state_) {
        case State::Closed:
            return;
        case State::Growing: {
            if (wait_ > 0 && (wait_ -= dt) > 0) return;
            // The sound holds back until the delay is over, and the flag keeps it to once per
            // emote although Growing lasts several frames.
            if (soundQueued_) {
                soundQueued_ = false;
                pw::SoundManifest* manifest = world().service<pw::SoundManifest>();
                if (auto clip =
                        manifest ? manifest->clipByField(moodSound(displayedType_)) : nullptr)
                    pw::SoundManager::sfxController().Play(clip);
            }
            // Width moves about 1.04 times as fast as height, so from zero both reach full size
            // together after about 0.11 seconds (366.4 / 3200).
            const float ratio = kShownWidth / kShownHeight;
            size = {toward(size.x, kShownWidth, dt * kSizeSpeed * ratio),
                    toward(size.y, kShownHeight, dt * kSizeSpeed)};
            rect->setSizeDelta(size);
            if (emote) emote->setEnabled(true);
            if (size.x >= kShownWidth && size.y >= kShownHeight) state_ = State::Display;
            return;
        }
        case State::Display:
            if ((shown_ += dt) >= DisplaySeconds) state_ = State::Shrinking;
            return;
        case State::Shrinking:
            if (emote) emote->setEnabled(false);
            size = {toward(size.x, 0, dt * kSizeSpeed), toward(size.y, 0, dt * kSizeSpeed)};
            rect->setSizeDelta(size);
            if (size.x <= 0 && size.y <= 0) state_ = State::Closed;
            return;
    }
}

}  // namespace app
