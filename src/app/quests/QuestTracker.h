// The least the application shell needs of the quest tracker: the count of a
// rematch, the matched kinds, the active quests' progress at a match's
// start, and an emote sent (each active emote quest
// advances by one, saved with the next save). Progress on the player's other
// quests replaces this.
#pragma once

#include <array>
#include <vector>

#include "app/data/TileType.h"
#include "engine/component.h"

namespace app {

class QuestTracker : public eng::Component {
public:
    ~QuestTracker() override {
        if (instance_ == this) instance_ = nullptr;
    }
    static QuestTracker* Instance() { return instance_; }

    virtual void RematchedPlayer() { ++rematches_; }
    virtual void UsedFoodmoji();
    // At a match's start: each active quest's progress (-1 when claimed),
    // for the end-of-match screens to compare with.
    void BeginTrackQuestInitValues();
    const std::array<int, 3>& QuestInitValues() const { return questInitValues_; }
    int rematches() const { return rematches_; }

    // The local turn owner matched a set holding these ingredient kinds.
    virtual void MatchContainsTileTypes(const std::vector<TileType>& types) {
        matchedTypeReports_.push_back(types);
    }
    const std::vector<std::vector<TileType>>& matchedTypeReports() const {
        return matchedTypeReports_;
    }

    void awake() override;
    void onDestroy() override;

private:
    static inline QuestTracker* instance_ = nullptr;
    int rematches_ = 0;
    std::array<int, 3> questInitValues_{-1, -1, -1};
    std::vector<std::vector<TileType>> matchedTypeReports_;
};

}  // namespace app
