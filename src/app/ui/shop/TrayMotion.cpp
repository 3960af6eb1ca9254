/*
 * Plays the entrance and exit of a tray and the click wall as two separate transitions, with only
 * the tray's exit carrying the caller's callback.
 */
#include "app/ui/shop/TrayMotion.h"
#include "app/ui/OptionalParts.h"

#include <utility>

#include "app/common/TransitionManager.h"
#include "engine/game_object.h"
#include "engine/ui/graphic.h"

namespace app {

void trayIn(TransitionManager* transitions, eng::GameObject* clickWall, eng::GameObject* tray,
            TrayMove move) {
    if (!transitions) return;
    if (eng::Graphic* wall = graphicOf(clickWall)) transitions->AlphaIn(wall, nullptr);
    // The wall's fade has already been started, so a screen without a tray still gets that much.
    if (!tray) return;
    if (move == TrayMove::Bounce)
        transitions->BounceScreenIn(tray, nullptr);
    else
        transitions->TransitionScreenIntoViewFromDirection(tray, TransitionDir::Down, nullptr,
                                                           true);
}

void trayOut(TransitionManager* transitions, eng::GameObject* clickWall, eng::GameObject* tray,
             TrayMove move, std::function<void()> done) {
    // Nothing can slide here, so done runs before this returns and the wall is not faded; callers
    // must be ready for that.
    if (!transitions || !tray) {
        if (done) done();
        return;
    }
    if (eng::Graphic* wall = graphicOf(clickWall)) transitions->AlphaOut(wall, nullptr);
    if (move == TrayMove::Bounce)
        transitions->BounceScreenOut(tray, std::move(done));
    else
        transitions->TransitionScreenInDirection(tray, TransitionDir::Down, std::move(done), true);
}

}  // namespace app
