/*
 * Closes collection screens in two stages: a latch lets the first request through, then the screen
 * closes at once or after its tray has slid out. The close button and back key go through
 * OnClickClose, which passes the decision to a listener or a flow and does not call Close itself.
 */
#include "app/ui/collection/CollectionTrayScreen.h"

#include "app/common/ConstantsEvent.h"
#include "app/common/ScreenAssets.h"
#include "app/common/TransitionManager.h"
#include "app/ui/collection/CollectionSelection.h"
#include "engine/object.h"
#include "engine/world.h"
#include "pw/screens/ScreenManager.h"

namespace app {

TransitionManager* StartCollectionClose(pw::Screen& screen, bool& closing) {
    if (closing) return nullptr;
    closing = true;
    auto* transitions = screen.world().service<TransitionManager>();
    const bool editorOpen = pw::Screens::ScreenManager::IsScreenOpen(
        ScreenAssets::defaultDescriptor(ScreenKey::AvatarCustomizeScreen).ScreenID());
    if (editorOpen || !transitions) {
        // The qualified call skips the override, which would find the latch set and return without
        // closing.
        screen.pw::Screen::Close();
        return nullptr;
    }
    return transitions;
}

void SlideCollectionTrayOut(TransitionManager& transitions, pw::Screen& screen,
                            eng::GameObject* tray) {
    // The slide can outlast the screen, so the callback holds a Ref and checks it instead of
    // keeping a raw pointer.
    eng::Ref<pw::Screen> self(&screen);
    transitions.TransitionScreenInDirection(
        tray, TransitionDir::Down,
        [self] {
            if (pw::Screen* s = self.get()) s->pw::Screen::Close();
        },
        true);
}

void CollectionTrayScreen::Close() {
    if (TransitionManager* transitions = StartCollectionClose(*this, closing_))
        SlideCollectionTrayOut(*transitions, *this, trayGO);
}

void CollectionTrayScreen::OnEventInput(pw::INPUT_TYPE type, bool down) {
    if (type == pw::INPUT_TYPE::UI_ESC && down) OnClickClose();
}

void CollectionTrayScreen::OnClickClose() {
    pw::Screen::OnClickClose();
    eng::Event<>& back = backClicked(CollectionSelection::Of(world()));
    if (!back.empty())
        back.raise();
    else
        ConstantsEvent::dispatchFlow(closeFlow());
}

}  // namespace app
