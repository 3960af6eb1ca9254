// A campaign tutorial screen begins and ends over a match: the match's menu
// button is unusable in between. The battle owns the events so its HUD can
// hear them; the single-player tutorial screen raises them.
#pragma once

#include "engine/event.h"

namespace app {

struct TutorialScreenEvents {
    static inline eng::Event<> TutorialBegin;
    static inline eng::Event<> TutorialFinish;
};

}  // namespace app
