// The least the application shell needs of the two-sided likes meter: the
// PvP and tutorial roots start it on their first frame. Taking both players'
// scores and moving the meter replace this.
#pragma once

#include "app/ShellStandIn.h"

namespace app {

class LikeMeter : public InitializedStandIn {};

}  // namespace app
