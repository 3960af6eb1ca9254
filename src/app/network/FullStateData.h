// The least the application shell needs of the snapshot of a running online
// match: whether it is a rematch and its kingdom. The full match state
// replaces this.
#pragma once

namespace app {

struct FullStateData {
    struct Level {
        int WorldID = 0;
    };
    bool IsRematch = false;
    Level LevelData;
};

}  // namespace app
