// The least the application shell needs of a match participant: its score
// and whether it won. Control kinds, moves and recipes replace this.
#pragma once

#include <memory>

#include "app/match/Score.h"

namespace app {

class Player {
public:
    app::Score& Score() { return score_; }
    bool DidWin() const { return didWin_; }
    void setDidWin(bool won) { didWin_ = won; }

private:
    app::Score score_;
    bool didWin_ = false;
};

using PlayerPtr = std::shared_ptr<Player>;

}  // namespace app
