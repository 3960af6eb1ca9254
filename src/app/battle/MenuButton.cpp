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
        click_ = button_->onClick.add([this] { OnClick(); });
        // Not before the match has started.
        button_->setInteractable(false);
    }
    start_ = AppState::OnStartGame.add([this] { OnStartGame(); });
    end_ = AppState::OnEndGame.add([this] { OnEndGame(); });
    if (AppState::isSinglePlayerFlow) {
        tutorialBegin_ = TutorialScreenEvents::TutorialBegin.add([this] { OnEndGame(); });
        tutorialFinish_ =
            TutorialScreenEvents::TutorialFinish.add([this] { OnStartGame(); });
    }
}

void MenuButton::onDestroy() { unsubscribe(); }

// A world torn down without destruction callbacks (the headless runner's
// session ending) must not leave the start and end handlers behind.
MenuButton::~MenuButton() { unsubscribe(); }

void MenuButton::unsubscribe() {
    if (eng::Button* button = button_.get(); button && click_) button->onClick.remove(click_);
    if (start_) AppState::OnStartGame.remove(start_);
    if (end_) AppState::OnEndGame.remove(end_);
    if (tutorialBegin_) TutorialScreenEvents::TutorialBegin.remove(tutorialBegin_);
    if (tutorialFinish_) TutorialScreenEvents::TutorialFinish.remove(tutorialFinish_);
    click_ = start_ = end_ = tutorialBegin_ = tutorialFinish_ = 0;
}

void MenuButton::OnClick() {
    if (!usable()) return;
    ConstantsEvent::dispatchFlow(FLOW::QUIT_CONFIRM_OPEN);
}

void MenuButton::OnStartGame() {
    if (button_) button_->setInteractable(true);
}

void MenuButton::OnEndGame() {
    if (button_) button_->setInteractable(false);
}

bool MenuButton::usable() const { return button_ && button_->isInteractable(); }

}  // namespace app
