// The least the application shell needs of a player's score: the likes
// total and its change event (adding 0 only refreshes the displays). The
// customers' requests and the single-player objectives replace this.
#pragma once

#include "engine/event.h"

namespace app {

class Score {
public:
    void Add(int value) {
        total_ += value;
        OnTotalUpdated.raise(total_);
    }
    void Reset() {
        total_ = 0;
        OnTotalUpdated.raise(total_);
    }
    int Total() const { return total_; }

    eng::Event<int> OnTotalUpdated;

private:
    int total_ = 0;
};

}  // namespace app
