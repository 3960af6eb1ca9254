// Base of the scene controllers that the gameplay roots start on their first
// frame and that later subsystems have not built yet: it only counts the
// Initialize calls, so the roots' start-up order can be checked.
#pragma once

#include "engine/component.h"

namespace app {

class InitializedStandIn : public eng::Component {
public:
    virtual void Initialize() { ++initializeCalls_; }
    int initializeCalls() const { return initializeCalls_; }

private:
    int initializeCalls_ = 0;
};

}  // namespace app
