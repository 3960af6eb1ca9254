// The end-of-match banner as the board view shows it: the result for the
// local player. The battle stage's banner implements it; the scene hands
// one in or the stage makes it at the first end of a match.
#pragma once

namespace app {

class GameOverBanner {
public:
    virtual ~GameOverBanner() = default;
    virtual void DoGameOverText(bool won) = 0;
};

}  // namespace app
