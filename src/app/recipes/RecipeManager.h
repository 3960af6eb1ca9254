// The least the application shell needs of the recipe controller: the
// gameplay roots start it on their first frame, before the battle stage.
// Loading the equipped recipes' animations and hooking the recipe buttons
// replace this.
#pragma once

#include "engine/component.h"

namespace app {

class RecipeManager : public eng::Component {
public:
    virtual void Initialize() { ++initializeCalls_; }
    int initializeCalls() const { return initializeCalls_; }

private:
    int initializeCalls_ = 0;
};

}  // namespace app
