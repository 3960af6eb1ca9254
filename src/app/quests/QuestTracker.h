// The least the application shell needs of the quest tracker: the count of a
// rematch. Progress on the player's quests replaces this.
#pragma once

#include <vector>

#include "app/grid/TileType.h"
#include "engine/component.h"

namespace app {

class QuestTracker : public eng::Component {
public:
    ~QuestTracker() override {
        if (instance_ == this) instance_ = nullptr;
    }
    static QuestTracker* Instance() { return instance_; }

    virtual void RematchedPlayer() { ++rematches_; }
    int rematches() const { return rematches_; }

    // The local turn owner matched a set holding these ingredient kinds.
    virtual void MatchContainsTileTypes(const std::vector<TileType>& types) {
        matchedTypeReports_.push_back(types);
    }
    const std::vector<std::vector<TileType>>& matchedTypeReports() const {
        return matchedTypeReports_;
    }

    void awake() override {
        if (!instance_) instance_ = this;
    }
    void onDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

private:
    static inline QuestTracker* instance_ = nullptr;
    int rematches_ = 0;
    std::vector<std::vector<TileType>> matchedTypeReports_;
};

}  // namespace app
