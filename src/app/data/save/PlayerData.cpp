/*
 * Holds the rules for changing the player's record: balances are clamped, sums saturate, and
 * screens hear of changes through static events. Limits and rewards come from the remote settings
 * at the moment of the call, while the current time comes from the host's clock. Kingdom and city
 * progress lives in other records, reached through Database by the ids kept here. Some getters
 * settle a placeholder value in the field on first read, so they are not const.
 */
#include "app/data/save/PlayerData.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "app/common/ConstantsApp.h"
#include "app/data/Database.h"
#include "app/data/DateText.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/TimeManager.h"
#include "app/data/save/InventoryData.h"
#include "app/data/save/SinglePlayerData.h"
#include "engine/log.h"

namespace app::Save {

namespace {

// The live remote values; their defaults when no database holds any.
const RemoteSettingsData& remote() {
    if (const RemoteSettingsData* live = Database::RemoteSettingsData()) return *live;
    static const RemoteSettingsData defaults;
    return defaults;
}

// Callers add or multiply in long long, where two ints cannot overflow, and narrow here:
// 2147483000 + 1000 gives 2147484000, which is stored as 2147483647.
int saturate(long long value) {
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

std::string shortest(float value) {
    char text[32];
    // Without a precision to_chars writes the shortest text that reads back as the same float. It
    // adds no terminating zero, so the string is built up to result.ptr.
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// Validate's replacement for an unreadable date: far in the past, so the
// timer counts as run out.
std::string repairedDate() {
    return DateText::formatGeneral(DateTime::MinValue().addHours(48));
}

}  // namespace

void PlayerData::Initialize() {
    SaveData::Initialize();
    // The assignment below overwrites the base fields too, so the time stamp is carried across it.
    // It also takes host_ back to null, so setHost has to come after Initialize.
    const std::string stamp = saveTimestamp;
    *this = PlayerData(BlankTag{});  // every field at its new-player value, dates ""
    saveTimestamp = stamp;
    setIsDirty(true);
}

void PlayerData::Validate() {
    if (!DateText::parseGeneral(sauceRefillDate)) store(sauceRefillDate, repairedDate());
    if (!DateText::parseGeneral(unlimitedSauceEndDate))
        store(unlimitedSauceEndDate, repairedDate());
    if (!DateText::parseGeneral(dailyRewardResetDate)) dailyRewardResetDate = repairedDate();
    for (auto& [id, quest] : questDatas)
        quest.Validate();
    // The quest slots are indexed by quest size; a short list would be read past its end.
    if (questIDs.size() != kQuestSlots) {
        eng::Log::warning("Player record holds " + std::to_string(questIDs.size()) +
                          " active quests; keeping " + std::to_string(kQuestSlots));
        // Slots that fit keep their quest: {7} becomes {7, 0, 0}, and a list of five loses its
        // last two.
        questIDs.resize(kQuestSlots, 0);
        setIsDirty(true);
    }
}

void PlayerData::setExp(float value) {
    store(exp, value);
    OnExpUpdate.raise();
}

int PlayerData::Level() {
    // Corrected in the field without marking the record dirty; the next save for another reason
    // writes it.
    if (level <= 0) level = 1;
    return level;
}

void PlayerData::setCoins(int value) {
    store(coins, std::max(value, 0));
    OnCoinUpdate.raise();
}

void PlayerData::setDiamonds(int value) {
    store(diamonds, std::max(value, 0));
    OnDiamondUpdate.raise();
}

int PlayerData::Sauce() {
    // The first read turns -1 into a plain number. With a maximum of 5 the field then holds 5, and
    // a later remote maximum of 8 no longer counts it as full.
    if (sauce == -1) sauce = remote().MaxSauce();
    return sauce;
}

void PlayerData::setSauce(int value) {
    const int max = remote().MaxSauce();
    // Read through Sauce() so that a stored -1 is already the maximum when compared, and before
    // the store, which overwrites the old amount. With a maximum of 5, going from 5 to 4 sets a
    // new refill date; going from 4 to 3 leaves the running one alone.
    const bool wasFull = Sauce() >= max;
    store(sauce, std::max(value, 0));
    // Sauce refills only below the maximum: the first refill after dropping
    // below it falls due a whole period later, not at a date that passed while
    // the bar was full (that would hand back spent sauce at once).
    if (wasFull && sauce < max && !hasUnlimitedSauce)
        if (const TimeManager* time = host_ ? host_->RecordClock() : nullptr)
            store(sauceRefillDate, DateText::formatGeneral(time->GetCurrentDateTime().addMinutes(
                                       remote().SauceRechargeTime())));
    OnSauceUpdate.raise();
}

void PlayerData::EarnDiamonds(int amount) {
    setDiamonds(saturate(static_cast<long long>(diamonds) + amount));
    setIsDirty(true);
}

void PlayerData::SpendDiamonds(int amount, const std::string& reason) {
    // A negative price would hand out diamonds.
    if (amount < 0) {
        eng::Log::error("SpendDiamonds: price " + std::to_string(amount) + " for \"" + reason +
                        "\" is below 0; nothing spent");
        return;
    }
    // The balance is not compared with the price: 30 diamonds less 50 ends at 0 through
    // setDiamonds, and the event still carries 50. A caller that must refuse such a purchase has
    // to check first.
    setDiamonds(saturate(static_cast<long long>(diamonds) - amount));
    ConstantsApp::SendAttributionEvent(
        "af_spent_credits", {{"af_price", std::to_string(amount)}, {"af_content_id", reason}});
    setIsDirty(true);
}

int PlayerData::GetSeasoningCount(SeasoningTileType type) const {
    const int* count = seasonings.get(type);
    return count ? *count : 0;
}

void PlayerData::ModifySeasoningCount(SeasoningTileType type, int count) {
    int& held = seasonings[type];
    // A negative count takes seasonings away. Unlike coins and diamonds, the result has no floor
    // at 0: 2 with a count of -3 gives -1.
    held = saturate(static_cast<long long>(held) + count);
    setIsDirty(true);
    OnSeasoningUpdate.raise();
}

void PlayerData::GivePlayerExp(bool flagWonMatch) {
    const std::vector<float>& factors = remote().KingdomProgressionScaleFactors();
    float factor = 1.0f;
    const KingdomSaveData* kingdom = GetKingdom();
    // The kingdom record's own id picks the factor; the selected id stands in when there is no
    // record.
    const int id = kingdom ? kingdom->ID() : kingdomID;
    if (id >= 0 && static_cast<std::size_t>(id) < factors.size())
        factor = factors[static_cast<std::size_t>(id)];
    else
        eng::Log::warning("No progression factor for kingdom " + std::to_string(id) +
                          "; experience uses 1");
    // For example, a base of 100 and a factor of 1.5 give 150 for a win and 75 for a loss. The
    // level is not touched here.
    float gain = remote().ExpBaseAmount() * factor;
    if (!flagWonMatch) gain *= 0.5f;
    eng::Log::info("Earned: " + shortest(gain));
    setExp(exp + gain);
}

int PlayerData::GetDailyRewardAmount(int rewardDay, int multiplier) const {
    const std::vector<int>& values = remote().DailyRewardValues();
    // The day indexes the remote list directly, so streak days 1 to 7 need eight entries and entry
    // 0 belongs to no streak day. A day outside the list pays 0.
    if (rewardDay < 0 || static_cast<std::size_t>(rewardDay) >= values.size()) {
        eng::Log::warning("No daily reward for day " + std::to_string(rewardDay));
        return 0;
    }
    return saturate(static_cast<long long>(multiplier) *
                    values[static_cast<std::size_t>(rewardDay)]);
}

void PlayerData::GiveDailyReward(int multiplier) {
    if (TimeManager* clock = host_ ? host_->RecordClock() : nullptr)
        clock->SetDailyRewardTimer(true);
    else
        eng::Log::warning("GiveDailyReward: no TimeManager; the next reset is not set");
    // Taken before the streak moves on, since both the amount and the currency depend on the
    // current day.
    const int amount = GetDailyRewardAmount(dailyRewardDay, multiplier);
    switch (dailyRewardDay) {
        case 1:
        case 3:
        case 5:
            setCoins(saturate(static_cast<long long>(coins) + amount));
            break;
        case 2:
        case 4:
        case 6:
        case 7:
            setDiamonds(saturate(static_cast<long long>(diamonds) + amount));
            break;
        default:
            break;
    }
    dailyRewardDay = dailyRewardDay + 1 > 7 ? 1 : dailyRewardDay + 1;
    setIsDirty(true);
    // Saved last, so that the file holds the new balance together with the advanced day; without a
    // host the record just stays dirty.
    if (host_) host_->SaveRecords();
}

void PlayerData::setHasUnlimitedSauce(bool value) {
    store(hasUnlimitedSauce, value);
    OnHasUnlimitedSauceUpdate.raise();
}

const std::string& PlayerData::DailyRewardResetDate() {
    if (dailyRewardResetDate.empty())
        dailyRewardResetDate = DateText::formatGeneral(DateTime::MinValue().toUtc());
    return dailyRewardResetDate;
}

void PlayerData::setKingdomID(int id) {
    // With 3 kingdoms enabled the valid ids are 0 to 2: -1 wraps to 2 and 3 wraps to 0. This is a
    // step past either end and no modulo, so 7 also becomes 0. The -1 that GetKingdom reads as
    // "none" therefore cannot be set here.
    int enabled = remote().NumWorldsEnabled();
    if (enabled < 1) {
        eng::Log::warning("Enabled kingdom count " + std::to_string(enabled) +
                          " is invalid; using 1");
        enabled = 1;
    }
    if (id < 0)
        id = enabled - 1;
    else if (id > enabled - 1)
        id = 0;
    store(kingdomID, id);
}

KingdomSaveData* PlayerData::GetKingdom() {
    if (kingdomID == -1) return nullptr;
    InventoryData* inventory = Database::InventoryData();
    return inventory ? &inventory->GetKingdomData(kingdomID) : nullptr;
}

SinglePlayerCitySaveData* PlayerData::GetCity() {
    if (lunchBreakCityID == -1) return nullptr;
    SinglePlayerData* campaign = Database::SinglePlayerData();
    return campaign ? &campaign->GetCityData(lunchBreakCityID) : nullptr;
}

void PlayerData::setOutfitID(int id) {
    store(outfitID, id);
    // Raised even when the id is unchanged; false tells subscribers not to animate.
    OnEquip.raise(false);
}

void PlayerData::setSPTutorialsCompleted(std::vector<std::string> v) {
    store(spTutorialsCompleted, std::move(v));
    OnSPTutorialUpdate.raise();
}

bool PlayerData::QuestIDsContainsID(int id) const {
    return std::find(questIDs.begin(), questIDs.end(), id) != questIDs.end();
}

QuestSaveData& PlayerData::GetQuestData(int id) {
    if (QuestSaveData* found = questDatas.get(id)) return *found;
    questDatas.insert(id, QuestSaveData(id));
    // Looked up again after the insert, so the caller gets the record inside the map and its
    // changes are kept. Making the record does not mark the player record dirty.
    return *questDatas.get(id);
}

}  // namespace app::Save

namespace app::Save {

ChallengeSaveData& PlayerData::GetChallengeData(int id) {
    if (ChallengeSaveData* found = challengeDatas.get(id)) return *found;
    ChallengeSaveData fresh;
    fresh.id = id;
    challengeDatas.insert(id, std::move(fresh));
    // The new entry is part of the saved data, so creating it alone is reason to write the record.
    setIsDirty(true);
    return *challengeDatas.get(id);
}

}  // namespace app::Save
