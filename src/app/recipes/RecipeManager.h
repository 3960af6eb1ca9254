// The least the application shell needs of the recipe controller: the
// gameplay roots start it on their first frame, before the battle stage.
// Loading the equipped recipes' animations and hooking the recipe buttons
// replace this.
#pragma once

#include "app/ShellStandIn.h"

namespace app {

class RecipeManager : public InitializedStandIn {};

}  // namespace app
