// The least the application shell needs of the two-sided likes meter: the
// PvP and tutorial roots start it on their first frame. Taking both players'
// scores and moving the meter replace this.
#pragma once

#include "engine/component.h"

namespace app {

class LikeMeter : public eng::Component {
public:
    virtual void Initialize() { ++initializeCalls_; }
    int initializeCalls() const { return initializeCalls_; }

private:
    int initializeCalls_ = 0;
};

}  // namespace app
