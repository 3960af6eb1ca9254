// A quest: what to do, how often, and what it pays. Its target is written
// in questCollection as a kingdom id ("3") or a tile type name ("TileMeat");
// the two targets are derived from it when the manifest loads (or by
// SetQuestCollection).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/data/ManifestData.h"
#include "app/data/TileType.h"

namespace app {

class QuestSaveData;

// Also the index of the quest's slot among the player's three active quests.
enum class QuestSizeType : std::int32_t { Small = 0, Medium = 1, Large = 2 };
enum class QuestRewardType : std::int32_t { Coin = 0, Diamond = 1 };
enum class QuestObjectiveType : std::int32_t {
    MatchTiles = 0,
    WinInKingdom = 1,
    TotalRecipesUsed = 2,
    PvPMatchesCompleted = 3,
    UseEmote = 4,
    UnlockNewPvPKingdom = 5,
    ReachNewLeaderboardMilestone = 6,
    RematchPlayers = 7,
    ClearIceBlocks = 8,
};

struct QuestData : ManifestData {
    int completionThreshold = 1;  // times the objective must happen
    int questBaseReward = 0;      // amount paid on completion
    QuestRewardType rewardType = QuestRewardType::Coin;
    QuestSizeType sizeType = QuestSizeType::Small;
    QuestObjectiveType objectiveType = QuestObjectiveType::MatchTiles;
    std::string questCollection;  // the target as written

    int CompletionThreshold() const { return completionThreshold; }
    int QuestBaseReward() const { return questBaseReward; }
    QuestRewardType RewardType() const { return rewardType; }
    QuestSizeType SizeType() const { return sizeType; }
    QuestObjectiveType ObjectiveType() const { return objectiveType; }
    const std::string& QuestCollection() const { return questCollection; }
    // The tile to match, or TileBlank.
    TileType QuestCollectionTile() const { return questCollectionTile_; }
    // The kingdom to win in, or -1.
    int QuestCollectionKingdomID() const { return questCollectionKingdomID_; }
    // Stores the target text and derives the two targets from it.
    void SetQuestCollection(std::string text);

    // The quest's progress record in the live player record, made on first
    // use; null before the saves exist.
    QuestSaveData* SaveData() const;

    // The import grammars: the enumerator name, exact case, or the digits of
    // a value; anything else logs and gives the first value.
    static QuestObjectiveType ParseObjectiveType(std::string_view text);
    static QuestRewardType ParseRewardType(std::string_view text);
    static QuestSizeType ParseSizeType(std::string_view text);

    // Derives the targets; repairs (logged) enum values out of range, a
    // threshold below 1 and a negative reward.
    bool Validate(std::string_view manifest);

    ENG_FIELDS_BASE(ManifestData, completionThreshold, questBaseReward, rewardType, sizeType,
                    objectiveType, questCollection)

private:
    TileType questCollectionTile_ = TileType::TileBlank;
    int questCollectionKingdomID_ = -1;
};

}  // namespace app
