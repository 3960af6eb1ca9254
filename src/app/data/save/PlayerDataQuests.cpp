// The player record's quest operations: the first choice of the three active
// quests and the draw of a replacement of the same size.
#include <algorithm>
#include <vector>

#include "app/data/Database.h"
#include "app/data/WorldData.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/PlayerData.h"
#include "engine/log.h"
#include "pw/random/Random.h"

namespace app::Save {

namespace {

using Group = std::vector<int>;

// Quests from this id up are each a group of their own.
constexpr int kFirstExtraQuest = 33;

// The quest ids on offer for one size. The draw picks a group first and then a quest within it, so
// a group counts once however many ids it holds; moving an id between groups changes how often it
// comes up.
struct SizeGroups {
    Group first;             // always offered
    int firstKingdom1;       // joins the first group once kingdom 1 is unlocked
    Group second;            // always offered
    int secondByKingdom[5];  // one joins the second group per unlocked kingdom 1..5
};

// By QuestSizeType.
const SizeGroups kGroups[] = {
    {{0, 1, 2, 3}, 4, {15}, {17, 19, 21, 23, 25}},
    {{5, 6, 7, 8}, 9, {16}, {18, 20, 22, 24, 26}},
    {{10, 11, 12, 13}, 14, {27}, {28, 29, 30, 31, 32}},
};

bool kingdomUnlocked(int kingdomId) {
    // A kingdom that is not in the manifest, or has no progress record, counts as locked.
    const WorldData* kingdom = Database::Kingdoms().get(kingdomId);
    KingdomSaveData* progress = kingdom ? kingdom->SaveData() : nullptr;
    return progress && progress->Unlocked();
}

void resetQuest(QuestSaveData& quest) {
    quest.setProgressTracker(0);
    quest.setClaimed(false);
    quest.setIsOriginalQuest(false);
}

// Builds the candidates for one size. For Small, with previous quest 2 and only kingdom 1
// unlocked, the groups are {0, 1, 3, 4} and {15, 17}, followed by one group for each Small quest
// from id 33 up. The size must be a valid index into kGroups; SetNewQuest checks that.
std::vector<Group> drawGroups(QuestSizeType size, int previousId) {
    const SizeGroups& base = kGroups[static_cast<int>(size)];
    Group first = base.first;
    Group second = base.second;
    if (kingdomUnlocked(1)) first.push_back(base.firstKingdom1);
    for (int k = 1; k <= 5; ++k)
        if (kingdomUnlocked(k)) second.push_back(base.secondByKingdom[k - 1]);
    // A previous id of -1 matches no quest, so nothing is removed then.
    std::erase(first, previousId);
    std::erase(second, previousId);

    std::vector<Group> groups;
    // Empty groups are left out because a quest is drawn from whichever group is picked. The
    // second one empties when its only id is the previous quest.
    if (!first.empty()) groups.push_back(std::move(first));
    if (!second.empty()) groups.push_back(std::move(second));
    const int count = static_cast<int>(Database::Quests().size());
    for (int id = kFirstExtraQuest; id < count; ++id) {
        const QuestData* quest = Database::Quests().get(id);
        if (quest && quest->SizeType() == size && id != previousId) groups.push_back({id});
    }
    return groups;
}

}  // namespace

void PlayerData::SetNewQuest(QuestSizeType pSizeType, int pPreviousQuestID) {
    const int slot = static_cast<int>(pSizeType);
    if (slot < 0 || slot >= kQuestSlots) {
        eng::Log::error("SetNewQuest: no quest size " + std::to_string(slot));
        return;
    }
    if (pPreviousQuestID != -1) {
        QuestSaveData& previous = GetQuestData(pPreviousQuestID);
        resetQuest(previous);
        previous.SetDateCreatedMinValue();
    }
    const std::vector<Group> groups = drawGroups(pSizeType, pPreviousQuestID);
    // There is always a group to draw from: the first starts with four ids or more and loses at
    // most one.
    const Group group = pw::Random::randomObject(pw::Random::kDefaultSession, groups);
    const int drawn = pw::Random::randomObject(pw::Random::kDefaultSession, group);
    // setQuestIDs accepts a list of any length, so the slot is made to exist before it is written.
    if (questIDs.size() != kQuestSlots) questIDs.resize(kQuestSlots, 0);
    questIDs[static_cast<std::size_t>(slot)] = drawn;
    QuestSaveData& quest = GetQuestData(drawn);
    resetQuest(quest);
    quest.SetDateCreatedToday();
    setIsDirty(true);
}

void PlayerData::InitializeQuests() {
    questIDs.assign(kQuestSlots, 0);
    SetNewQuest(QuestSizeType::Small, -1);
    SetNewQuest(QuestSizeType::Medium, -1);
    SetNewQuest(QuestSizeType::Large, -1);
    const int count = static_cast<int>(Database::Quests().size());
    // Runs after the three draws because SetNewQuest clears the original-quest mark, which is set
    // here once the active list is final. Active quests keep the creation date the draw gave them;
    // the others go back to the minimum date. Records not yet made are created on the way.
    for (int id = 0; id < count; ++id) {
        QuestSaveData& quest = GetQuestData(id);
        quest.setProgressTracker(0);
        quest.setClaimed(false);
        if (QuestIDsContainsID(id)) {
            quest.setIsOriginalQuest(true);
        } else {
            quest.SetDateCreatedMinValue();
            quest.setIsOriginalQuest(false);
        }
    }
    setIsDirty(true);
}

}  // namespace app::Save
