#include "app/battle/MenuButton.h"

#include "app/common/ConstantsEvent.h"
#include "app/shell/Main.h"
#include "app/singleplayer/SinglePlayerTutorialScreen.h"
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
    subscribe(Main::OnStartGame, [this] { OnStartGame(); });
    subscribe(Main::OnEndGame, [this] { OnEndGame(); });
    if (Main::isSinglePlayerFlow) {
        subscribe(SinglePlayerTutorialScreen::TutorialBegin, [this] { OnEndGame(); });
        subscribe(SinglePlayerTutorialScreen::TutorialFinish, [this] { OnStartGame(); });
    }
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
