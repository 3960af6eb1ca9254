/*
 * Turns match and tutorial events into the button's interactable flag, and a click into a
 * quit-confirm request. The handlers write that flag and usable() reads it back, so no separate
 * state has to be kept in step.
 */
#include "app/battle/MenuButton.h"

#include "app/battle/TutorialScreenEvents.h"
#include "app/common/AppState.h"
#include "app/common/ConstantsEvent.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"

namespace app {

void MenuButton::awake() {
    button_ = getComponent<eng::Button>();
    if (button_) {
        subscribe(button_->onClick, [this] { OnClick(); });
        // Not before the match has started.
        button_->setInteractable(false);
    }
    subscribe(AppState::OnStartGame, [this] { OnStartGame(); });
    subscribe(AppState::OnEndGame, [this] { OnEndGame(); });
    // Read once here, so the flow must be set before awake; the tutorial borrows the end and start
    // handlers to lock and unlock the button.
    if (AppState::isSinglePlayerFlow) {
        subscribe(TutorialScreenEvents::TutorialBegin, [this] { OnEndGame(); });
        subscribe(TutorialScreenEvents::TutorialFinish, [this] { OnStartGame(); });
    }
}

void MenuButton::OnClick() {
    // OnClick can also be called directly, so a missing or disabled button is caught here.
    if (!usable()) return;
    ConstantsEvent::dispatchFlow(FLOW::QUIT_CONFIRM_OPEN);
}

void MenuButton::OnStartGame() {
    if (button_) button_->setInteractable(true);
}

void MenuButton::OnEndGame() {
    if (button_) button_->setInteractable(false);
}

bool MenuButton::usable() const {
    return button_ && button_->isInteractable();
}

}  // namespace app
