// Turns gameplay events into quest progress. The player always has three
// active quests; each event adds one to every active quest whose objective
// fits it, whatever the size of the event, past the threshold and on a
// claimed quest alike (the card caps what it shows). Nothing is saved here:
// each step marks the player record dirty for the next save. At a match's
// start the tracker also keeps the three progress counts, so the end
// screens animate only the quests that moved in that match.
//
// One tracker lives in the persistent scene as the world's service, where
// the match, the board view, recipes, screens and the flow find it; a
// second one warns and stays out of service.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "app/data/QuestData.h"
#include "app/data/TileType.h"
#include "engine/component.h"

namespace app {

class QuestTracker : public eng::Component {
public:
    // The local turn owner matched a set holding these ingredient kinds.
    virtual void MatchContainsTileTypes(const std::vector<TileType>& types);
    virtual void WonPvPGameInKingdom(int pKingdomID);
    virtual void UsedRecipePvP();
    virtual void CompletedPvPGame();
    virtual void UsedFoodmoji();
    virtual void UnlockedNewPvPKingdom();
    virtual void ReachedNewLeaderboardMilestone();
    virtual void RematchedPlayer();
    virtual void ClearedIceTile1P();

    // At a match's start: each active quest's progress (-1 when claimed),
    // for the end-of-match screens to compare with.
    void BeginTrackQuestInitValues();
    const std::array<int, 3>& QuestInitValues() const { return questInitValues_; }
    int rematches() const { return rematches_; }
    const std::vector<std::vector<TileType>>& matchedTypeReports() const {
        return matchedTypeReports_;
    }

    void awake() override;
    void onDestroy() override;

private:
    // Adds one to each active quest with this objective that `fits`.
    void advance(QuestObjectiveType objective,
                 const std::function<bool(const QuestData&)>& fits = {});

    int rematches_ = 0;
    std::array<int, 3> questInitValues_{-1, -1, -1};
    std::vector<std::vector<TileType>> matchedTypeReports_;
};

}  // namespace app
