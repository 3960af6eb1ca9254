// One emote of the emote button's strip: its default picture, greyed and
// not selectable while the player does not own it; a tap shows that
// emote's four moods in the picker.
#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace eng {
class Button;
class Image;
}  // namespace eng

namespace app {

class ChatBubbleButton;
struct FoodmojiData;

class FoodmojiPageButton : public eng::Component {
public:
    eng::Image* image = nullptr;    // found on the same object when unset
    eng::Button* button = nullptr;  // may be absent

    void awake() override;

    void SetFoodmoji(const FoodmojiData& data, ChatBubbleButton* parent);
    void SetVisible(bool visible);
    void SetInteractable(bool on);
    void SetAlpha(float alpha);
    void OnButtonClick();

    bool owned() const { return owned_; }
    int emoteId() const { return emoteId_; }

private:
    bool owned_ = true;
    int emoteId_ = -1;
    ChatBubbleButton* parent_ = nullptr;
    eng::Ref<eng::Button> buttonRef_;
};

}  // namespace app
