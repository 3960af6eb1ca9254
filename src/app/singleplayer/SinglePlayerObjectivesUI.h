// The least the application shell needs of the level-objective panel: the
// single-player root starts it on its first frame. The panel replaces this.
#pragma once

#include "app/ShellStandIn.h"

namespace app {

class SinglePlayerObjectivesUI : public InitializedStandIn {};

}  // namespace app
