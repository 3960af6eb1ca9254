// The menu button in the match's top-left corner: a click asks whether to
// quit (QUIT_CONFIRM_OPEN). Usable from the match's start (AppState::OnStartGame)
// until the end-game transition (AppState::OnEndGame); in a campaign level also
// unusable while the level's tutorial runs. On a notched screen it moves
// down clear of the notch (NotchShift on the same object).
#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace eng {
class Button;
}

namespace app {

class MenuButton : public eng::Component {
public:
    void awake() override;

    void OnClick();
    void OnStartGame();
    void OnEndGame();
    bool usable() const;

private:
    eng::Ref<eng::Button> button_;
};

}  // namespace app
