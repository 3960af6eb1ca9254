// The least the application shell needs of the level-objective panel: the
// single-player root starts it on its first frame. The panel replaces this.
#pragma once

#include "engine/component.h"

namespace app {

class SinglePlayerObjectivesUI : public eng::Component {
public:
    virtual void Initialize() { ++initializeCalls_; }
    int initializeCalls() const { return initializeCalls_; }

private:
    int initializeCalls_ = 0;
};

}  // namespace app
