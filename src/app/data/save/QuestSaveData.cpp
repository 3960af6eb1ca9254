/*
 * Stores changes to one quest's progress and passes each dirty mark up to the live player record.
 * The creation date is held as round-trip text, so it is formatted on every write and parsed on
 * every read.
 */
#include "app/data/save/QuestSaveData.h"

#include "app/data/Database.h"
#include "app/data/DateText.h"
#include "app/data/save/PlayerData.h"

namespace app {

DateTime QuestSaveData::DateCreated() const {
    if (!dateCreated) return DateTime::MinValue();
    return DateText::parseRoundTrip(*dateCreated).value_or(DateTime::MinValue());
}

void QuestSaveData::setProgressTracker(int value) {
    progressTracker = value;
    setIsDirty(true);
}

void QuestSaveData::setClaimed(bool value) {
    claimed = value;
    setIsDirty(true);
}

void QuestSaveData::setIsOriginalQuest(bool value) {
    isOriginalQuest = value;
    setIsDirty(true);
}

void QuestSaveData::setDateCreated(const DateTime& date) {
    dateCreated = DateText::formatRoundTrip(date);
    setIsDirty(true);
}

void QuestSaveData::SetDateCreatedMinValue() {
    dateCreated = DateText::formatRoundTrip(DateTime::MinValue());
}

void QuestSaveData::SetDateCreatedToday() {
    dateCreated = DateText::formatRoundTrip(DateTime::Today());
}

void QuestSaveData::setIsDirty(bool dirty) {
    isDirty = dirty;
    // Clearing stops here: the player record may hold other unsaved changes, so one clean quest
    // must not clean it.
    if (!dirty) return;
    // Without a live player record only the quest's own flag is set.
    if (Save::PlayerData* player = Database::PlayerData()) player->setIsDirty(true);
}

}  // namespace app
