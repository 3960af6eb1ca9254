/*
 * Shows one emote's picture and passes a tap on it, with the emote's id, to the ChatBubbleButton
 * given to SetFoodmoji. That call settles ownership, and the shade, the clickability and the tap
 * handler all follow it.
 */
#include "app/ui/FoodmojiPageButton.h"

#include "app/data/FoodmojiData.h"
#include "app/data/save/FoodmojiSaveData.h"
#include "app/ui/ChatBubbleButton.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace app {

namespace {

constexpr float kEmoteNotOwnedGrey = 0.5f;

}  // namespace

void FoodmojiPageButton::awake() {
    if (!image) image = getComponent<eng::Image>();
    if (button) {
        buttonRef_ = button;
        subscribe(button->onClick, [this] { OnButtonClick(); });
    }
}

void FoodmojiPageButton::SetFoodmoji(const FoodmojiData& data, ChatBubbleButton* parent) {
    emoteId_ = data.ID();
    parent_ = parent;
    if (image) image->setSprite(data.DefaultSprite());
    const FoodmojiSaveData* save = data.SaveData();
    if (!save || !save->Owned()) {
        owned_ = false;
        if (image) image->setColor({kEmoteNotOwnedGrey, kEmoteNotOwnedGrey, kEmoteNotOwnedGrey, 1});
    }
}

void FoodmojiPageButton::SetVisible(bool visible) {
    if (image) image->setEnabled(visible);
    if (buttonRef_) SetInteractable(visible);
}

// Ownership outranks the request: asking for true on an emote not owned still leaves the button
// off, so SetVisible(true) cannot enable it either.
void FoodmojiPageButton::SetInteractable(bool on) {
    if (eng::Button* b = buttonRef_.get()) b->setInteractable(on && owned_);
}

void FoodmojiPageButton::SetAlpha(float alpha) {
    if (!image) return;
    // setColor replaces the shade along with the alpha, so the grey has to be supplied again: an
    // emote not owned at alpha 0.3 becomes (0.5, 0.5, 0.5, 0.3).
    const float shade = owned_ ? 1 : kEmoteNotOwnedGrey;
    image->setColor({shade, shade, shade, alpha});
}

void FoodmojiPageButton::OnButtonClick() {
    if (parent_ && owned_) parent_->GoToButtonPage(emoteId_);
}

}  // namespace app
