/*
 * Turns the raw fields of a quest into values the game can use. Validate runs on each record as
 * the manifest loads: it pulls enums and numbers back into range, then derives the tile and
 * kingdom targets through SetQuestCollection. The Parse functions read enums from text instead,
 * against the same name tables whose sizes Validate takes as limits. Progress is kept in the
 * player record, not here.
 */
#include "app/data/QuestData.h"

#include <array>

#include "app/data/Database.h"
#include "app/data/save/PlayerData.h"
#include "engine/log.h"

namespace app {

namespace {

// The position in names is the enum value, so this works only for enums numbered from 0 without
// gaps. With kSizeNames, "Medium" and "1" both give 1, while "3" gives nothing.
template <class Enum, std::size_t N>
std::optional<Enum> enumFromName(std::string_view text,
                                 const std::array<std::string_view, N>& names) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == text) return static_cast<Enum>(i);
    if (std::optional<int> value = ParseWholeNumber(text);
        value && *value >= 0 && *value < static_cast<int>(N))
        return static_cast<Enum>(*value);
    return std::nullopt;
}

// Keep these in enum order. The table's size is also Validate's limit, so an enumerator added
// without a name here would be reset to MatchTiles on load.
constexpr std::array<std::string_view, 9> kObjectiveNames{"MatchTiles",
                                                          "WinInKingdom",
                                                          "TotalRecipesUsed",
                                                          "PvPMatchesCompleted",
                                                          "UseEmote",
                                                          "UnlockNewPvPKingdom",
                                                          "ReachNewLeaderboardMilestone",
                                                          "RematchPlayers",
                                                          "ClearIceBlocks"};
constexpr std::array<std::string_view, 2> kRewardNames{"Coin", "Diamond"};
constexpr std::array<std::string_view, 3> kSizeNames{"Small", "Medium", "Large"};

template <class Enum>
bool repairEnum(Enum& value, int count, const std::string& what) {
    // Compared as a number because a loaded enum field can hold a value that has no enumerator.
    const auto raw = static_cast<std::int32_t>(value);
    if (raw >= 0 && raw < count) return true;
    eng::Log::warning(what + " " + std::to_string(raw) + " is out of range; using 0");
    value = static_cast<Enum>(0);
    return false;
}

}  // namespace

void QuestData::SetQuestCollection(std::string text) {
    questCollection = std::move(text);
    // The number is tried first, so "3" means kingdom 3 and not a tile. Each branch resets the
    // other target: "TileMeat" gives kingdom -1, and text that is neither leaves both targets
    // unset.
    if (std::optional<int> kingdom = ParseWholeNumber(questCollection)) {
        questCollectionKingdomID_ = *kingdom;
        questCollectionTile_ = TileType::TileBlank;
    } else {
        questCollectionKingdomID_ = -1;
        questCollectionTile_ = TileTypeFromName(questCollection).value_or(TileType::TileBlank);
    }
}

QuestSaveData* QuestData::SaveData() const {
    Save::PlayerData* player = Database::PlayerData();
    return player ? &player->GetQuestData(id) : nullptr;
}

QuestObjectiveType QuestData::ParseObjectiveType(std::string_view text) {
    auto value = enumFromName<QuestObjectiveType>(text, kObjectiveNames);
    // The caller gets a plain enum, so this log line is the only sign that MatchTiles is a
    // fallback.
    if (!value) eng::Log::error("Error parsing quest type.");
    return value.value_or(QuestObjectiveType::MatchTiles);
}

QuestRewardType QuestData::ParseRewardType(std::string_view text) {
    auto value = enumFromName<QuestRewardType>(text, kRewardNames);
    if (!value) eng::Log::error("Error parsing quest reward type");
    return value.value_or(QuestRewardType::Coin);
}

QuestSizeType QuestData::ParseSizeType(std::string_view text) {
    auto value = enumFromName<QuestSizeType>(text, kSizeNames);
    if (!value) eng::Log::error("Error parsing quest size type");
    return value.value_or(QuestSizeType::Small);
}

bool QuestData::Validate(std::string_view manifest) {
    const std::string where = std::string(manifest) + ": quest " + std::to_string(id);
    repairEnum(objectiveType, static_cast<int>(kObjectiveNames.size()), where + ": objective");
    repairEnum(rewardType, static_cast<int>(kRewardNames.size()), where + ": reward type");
    repairEnum(sizeType, static_cast<int>(kSizeNames.size()), where + ": size");
    if (completionThreshold < 1) {
        eng::Log::warning(where + ": threshold " + std::to_string(completionThreshold) +
                          " below 1; using 1");
        completionThreshold = 1;
    }
    if (questBaseReward < 0) {
        eng::Log::warning(where + ": negative reward; using 0");
        questBaseReward = 0;
    }
    // The derived targets are not among the serialised fields, so they must be built here, before
    // the two checks below read them. The parameter is taken by value, which makes passing the
    // quest's own member fine.
    SetQuestCollection(questCollection);
    if (objectiveType == QuestObjectiveType::MatchTiles &&
        questCollectionTile_ == TileType::TileBlank)
        eng::Log::warning(where + ": matches tiles but names no tile type");
    if (objectiveType == QuestObjectiveType::WinInKingdom && questCollectionKingdomID_ < 0)
        eng::Log::warning(where + ": wins in a kingdom but names none");
    // A quest is never left out: a missing target is only logged.
    return true;
}

}  // namespace app
