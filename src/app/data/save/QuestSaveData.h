// Progress of one quest, kept by id in the player record. Setters store and
// mark dirty, which also marks the live player record; the two creation-date
// shortcuts do not mark anything (their callers do).
#pragma once

#include <optional>
#include <string>

#include "app/data/DateTime.h"
#include "engine/json/fields.h"

namespace app {

class QuestSaveData {
public:
    static constexpr std::string_view DATE_SAVE_FORMAT = "O";

    QuestSaveData() { Initialize(); }
    explicit QuestSaveData(int questId) {
        Initialize();
        id = questId;
        Validate();
    }
    virtual ~QuestSaveData() = default;
    QuestSaveData(const QuestSaveData&) = default;
    QuestSaveData& operator=(const QuestSaveData&) = default;

    int ID() const { return id; }
    int ProgressTracker() const { return progressTracker; }
    bool Claimed() const { return claimed; }
    bool IsOriginalQuest() const { return isOriginalQuest; }
    void setProgressTracker(int value);
    void setClaimed(bool value);
    void setIsOriginalQuest(bool value);
    // The round-trip text read back; missing or unreadable gives MinValue.
    DateTime DateCreated() const;
    void setDateCreated(const DateTime& date);
    void SetDateCreatedMinValue();
    // Today's local date at midnight, with the device's offset.
    void SetDateCreatedToday();

    bool IsDirty() const { return isDirty; }
    // True also marks Database::PlayerData dirty.
    void setIsDirty(bool dirty);

    virtual void Initialize() {
        id = -1;
        progressTracker = 0;
        claimed = false;
    }
    virtual void Validate() {}

    ENG_FIELDS(id, progressTracker, claimed, dateCreated, isOriginalQuest)

private:
    int id = -1;
    int progressTracker = 0;
    bool claimed = false;
    std::optional<std::string> dateCreated;  // null until the quest first becomes active
    bool isOriginalQuest = false;
    bool isDirty = false;
};

}  // namespace app
