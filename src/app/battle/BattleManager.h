// The least the application shell needs of the battle stage controller: the
// gameplay roots start it on their first frame, after the recipes. Building
// the trucks, customers and avatars replaces this.
#pragma once

#include "engine/component.h"

namespace app {

class BattleManager : public eng::Component {
public:
    virtual void Initialize() { ++initializeCalls_; }
    int initializeCalls() const { return initializeCalls_; }

private:
    int initializeCalls_ = 0;
};

}  // namespace app
