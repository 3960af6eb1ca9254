/*
 * Each gameplay event is reduced to an objective and, for some, a filter, and one shared walk over
 * the player's quest ids adds the progress. The counts are changed in place in the player's save
 * data, so without a player record no quest moves. The start-of-match snapshot reads the same
 * counts by quest position.
 */
#include "app/quests/QuestTracker.h"

#include <algorithm>

#include "app/data/Database.h"
#include "app/data/save/PlayerData.h"
#include "engine/log.h"
#include "engine/world.h"

namespace app {

void QuestTracker::awake() {
    if (QuestTracker* existing = world().service<QuestTracker>(); existing && existing != this) {
        eng::Log::warning(
            "Creating a new instance of Quest Tracker when an instance already exists!");
        return;
    }
    world().setService<QuestTracker>(this);
}

void QuestTracker::onDestroy() {
    // A tracker that stayed out of service must not clear the slot of the one that holds it.
    if (world().service<QuestTracker>() == this) world().setService<QuestTracker>(nullptr);
}

void QuestTracker::advance(QuestObjectiveType objective,
                           const std::function<bool(const QuestData&)>& fits) {
    Save::PlayerData* player = Database::PlayerData();
    if (!player) return;
    for (int id : player->QuestIDs()) {
        const QuestData* quest = Database::Quests().get(id);
        // Ids without a quest record are skipped, and an empty `fits` accepts every quest with the
        // objective.
        if (!quest || quest->ObjectiveType() != objective) continue;
        if (fits && !fits(*quest)) continue;
        QuestSaveData& progress = player->GetQuestData(id);
        progress.setProgressTracker(progress.ProgressTracker() + 1);
    }
}

void QuestTracker::MatchContainsTileTypes(const std::vector<TileType>& types) {
    matchedTypeReports_.push_back(types);
    // Each quest is tested once against the whole list, so a match reporting meat, meat and veg
    // adds one to a meat quest, not two.
    advance(QuestObjectiveType::MatchTiles, [&types](const QuestData& quest) {
        return std::find(types.begin(), types.end(), quest.QuestCollectionTile()) != types.end();
    });
}

void QuestTracker::WonPvPGameInKingdom(int pKingdomID) {
    advance(QuestObjectiveType::WinInKingdom, [pKingdomID](const QuestData& quest) {
        return quest.QuestCollectionKingdomID() == pKingdomID;
    });
}

void QuestTracker::UsedRecipePvP() {
    advance(QuestObjectiveType::TotalRecipesUsed);
}
void QuestTracker::CompletedPvPGame() {
    advance(QuestObjectiveType::PvPMatchesCompleted);
}
void QuestTracker::UsedFoodmoji() {
    advance(QuestObjectiveType::UseEmote);
}
void QuestTracker::UnlockedNewPvPKingdom() {
    advance(QuestObjectiveType::UnlockNewPvPKingdom);
}
void QuestTracker::ReachedNewLeaderboardMilestone() {
    advance(QuestObjectiveType::ReachNewLeaderboardMilestone);
}

void QuestTracker::RematchedPlayer() {
    ++rematches_;
    advance(QuestObjectiveType::RematchPlayers);
}

void QuestTracker::ClearedIceTile1P() {
    advance(QuestObjectiveType::ClearIceBlocks);
}

void QuestTracker::BeginTrackQuestInitValues() {
    Save::PlayerData* player = Database::PlayerData();
    for (std::size_t i = 0; i < questInitValues_.size(); ++i) {
        // -1 covers a claimed quest, an empty position and a missing player, which keeps them
        // apart from a real progress of 0. Quests at 4, claimed and 0 give 4, -1, 0.
        int value = -1;
        if (player && i < player->QuestIDs().size()) {
            const QuestSaveData& quest = player->GetQuestData(player->QuestIDs()[i]);
            value = quest.Claimed() ? -1 : quest.ProgressTracker();
        }
        questInitValues_[i] = value;
        eng::Log::info("Quest " + std::to_string(i) + " start progress at " +
                       std::to_string(value));
    }
}

}  // namespace app
