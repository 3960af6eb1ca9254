// The way our economy screens come and go: the click wall fades, the tray
// slides up from below (or bounces in) and leaves the same way. Without a
// transition manager everything is shown at once and `done` runs at once.
#pragma once

#include <functional>

namespace eng {
class GameObject;
}

namespace app {

class TransitionManager;

enum class TrayMove { SlideFromBelow, Bounce };

// `transitions` is the screen's transition manager, or null.
void trayIn(TransitionManager* transitions, eng::GameObject* clickWall, eng::GameObject* tray,
            TrayMove move);
// `done` runs when the tray has gone (the caller destroys the screen there).
void trayOut(TransitionManager* transitions, eng::GameObject* clickWall, eng::GameObject* tray,
             TrayMove move, std::function<void()> done);

}  // namespace app
