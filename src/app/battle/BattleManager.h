// The least the application shell needs of the battle stage controller: the
// gameplay roots start it on their first frame, after the recipes. Building
// the trucks, customers and avatars replaces this.
#pragma once

#include "app/ShellStandIn.h"

namespace app {

class BattleManager : public InitializedStandIn {};

}  // namespace app
