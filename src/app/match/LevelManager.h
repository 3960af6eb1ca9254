// The least the application shell needs of the gameplay scene's level
// manager: the id of the level being played, read when a match starts. The
// level loading and generation replace this.
#pragma once

#include "engine/component.h"

namespace app {

class LevelManager : public eng::Component {
public:
    struct LevelData {
        int ID = 0;
    };

    ~LevelManager() override {
        if (instance_ == this) instance_ = nullptr;
    }
    static LevelManager* Instance() { return instance_; }

    LevelData CurrentLevelData;

    void awake() override {
        if (!instance_) instance_ = this;
    }
    void onDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

private:
    static inline LevelManager* instance_ = nullptr;
};

}  // namespace app
