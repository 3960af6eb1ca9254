// The player's save record: currencies, experience and level, the avatar's
// look and outfit, the selected kingdom and city, tutorial progress, the
// daily-reward streak, quest progress, inbox marks, vote-event answers and
// the end dates of the sauce timers.
//
// Setters store, mark the record dirty, then raise their event (where there
// is one); the few that do not mark dirty say so. Dates are texts in the
// general form of DateText.h, UTC.
#pragma once

#include <string>
#include <vector>

#include "app/data/QuestData.h"
#include "app/data/SeasoningTileType.h"
#include "app/data/TUTORIAL_STEP.h"
#include "app/data/save/ChallengeSaveData.h"
#include "app/data/save/QuestSaveData.h"
#include "app/data/save/SaveData.h"
#include "app/data/save/SaveRecordHost.h"
#include "engine/event.h"
#include "engine/json/serial_map.h"

namespace app {
class KingdomSaveData;
class SinglePlayerCitySaveData;
using SeasoningTileTypeIntDictionary = eng::SerialMap<SeasoningTileType, int>;
using IntQuestSaveDictionary = eng::SerialMap<int, QuestSaveData>;
using IntChallengeSaveDictionary = eng::SerialMap<int, ChallengeSaveData>;
}  // namespace app

namespace app::Save {

class PlayerData final : public SaveData {
public:
    static constexpr std::string_view KEY = "player-data";
    static constexpr std::string_view FILE_NAME = "PlayerData";
    static constexpr std::string_view TYPE_NAME = "App.Data.Save.PlayerData";
    static constexpr int kQuestSlots = 3;  // one per quest size

    static inline eng::Event<> OnSauceUpdate, OnCoinUpdate, OnDiamondUpdate, OnSeasoningUpdate,
        OnHasUnlimitedSauceUpdate, OnTutorialStepUpdate, OnSPTutorialUpdate, OnExpUpdate;
    static inline eng::Event<bool> OnEquip;  // animate

    PlayerData() { construct(); }

    // The database holding this record: its clock dates the sauce refills
    // and the daily reset, and a daily reward is saved through it.
    void setHost(SaveRecordHost* host) { host_ = host; }

    std::string_view Key() const override { return KEY; }
    std::string_view FileName() const override { return FILE_NAME; }
    std::string_view TypeName() const override { return TYPE_NAME; }
    void Initialize() override;
    // Repairs unreadable dates (and a quest list of the wrong length).
    void Validate() override;

    // --- currencies, experience, level ---
    float Exp() const { return exp; }
    void setExp(float value);
    int Level();  // 0 or less reads (and is kept) as 1
    void setLevel(int value) { store(level, value); }
    int Coins() const { return coins; }
    void setCoins(int value);  // never below 0
    int Diamonds() const { return diamonds; }
    void setDiamonds(int value);  // never below 0
    int Sauce();                  // a stored -1 (full) reads as the remote maximum
    // Never below 0, no upper bound. Dropping from the maximum restarts the
    // refill period from now.
    void setSauce(int value);
    void EarnDiamonds(int amount);
    void SpendDiamonds(int amount, const std::string& reason);
    void SetDiamondsDebug(int amount) { setDiamonds(amount); }
    int GetSeasoningCount(SeasoningTileType type) const;
    void ModifySeasoningCount(SeasoningTileType type, int count);
    void GivePlayerExp(bool flagWonMatch);
    int GetDailyRewardAmount(int rewardDay, int multiplier) const;
    // Grants the streak day's amount (coins on days 1, 3, 5, diamonds on 2, 4,
    // 6, 7), moves the streak on (7 wraps to 1), restarts the 24-hour reset
    // through TimeManager and saves locally.
    void GiveDailyReward(int multiplier);

    // --- timers ---
    const std::string& SauceRefillDate() const { return sauceRefillDate; }
    void setSauceRefillDate(std::string text) { store(sauceRefillDate, std::move(text)); }
    const std::string& UnlimitedSauceEndDate() const { return unlimitedSauceEndDate; }
    void setUnlimitedSauceEndDate(std::string text) {
        store(unlimitedSauceEndDate, std::move(text));
    }
    int UnlimitedSauceInitialHours() const { return unlimitedSauceInitialHours; }
    void setUnlimitedSauceInitialHours(int hours) { store(unlimitedSauceInitialHours, hours); }
    bool HasUnlimitedSauce() const { return hasUnlimitedSauce; }
    void setHasUnlimitedSauce(bool value);
    const std::string& DailyRewardResetDate();  // "" reads (and is kept) as the earliest date
    void setDailyRewardResetDate(std::string text) { store(dailyRewardResetDate, std::move(text)); }
    int DailyRewardDay() const { return dailyRewardDay; }
    void setDailyRewardDay(int day) { store(dailyRewardDay, day >= 8 ? 1 : day); }

    // --- selection ---
    int LunchBreakCityID() const { return lunchBreakCityID; }
    void setLunchBreakCityID(int id) { store(lunchBreakCityID, id < 0 ? 0 : id); }
    int KingdomID() const { return kingdomID; }
    void setKingdomID(int id);  // wraps over the enabled kingdoms
    // Null when no kingdom (city) is selected; made on first use.
    KingdomSaveData* GetKingdom();
    SinglePlayerCitySaveData* GetCity();

    // --- avatar ---
    int OutfitID() const { return outfitID; }
    void setOutfitID(int id);
    int AvatarSkinColorID() const { return avatarSkinColorID; }
    void setAvatarSkinColorID(int v) { store(avatarSkinColorID, v); }
    int AvatarHairColorID() const { return avatarHairColorID; }
    void setAvatarHairColorID(int v) { store(avatarHairColorID, v); }
    int AvatarHairStyleID() const { return avatarHairStyleID; }
    void setAvatarHairStyleID(int v) { store(avatarHairStyleID, v); }
    int AvatarBrowStyleID() const { return avatarBrowStyleID; }
    void setAvatarBrowStyleID(int v) { store(avatarBrowStyleID, v); }
    int AvatarSecondaryHairStyleID() const { return avatarSecondaryHairStyleID; }
    void setAvatarSecondaryHairStyleID(int v) { store(avatarSecondaryHairStyleID, v); }
    int AvatarFacialHairStyleID() const { return avatarFacialHairStyleID; }
    void setAvatarFacialHairStyleID(int v) { store(avatarFacialHairStyleID, v); }
    const std::string& AvatarEyeColorID() const { return avatarEyeColorID; }
    void setAvatarEyeColorID(std::string v) { store(avatarEyeColorID, std::move(v)); }
    int AvatarMouthStyleID() const { return avatarMouthStyleID; }
    void setAvatarMouthStyleID(int v) { store(avatarMouthStyleID, v); }
    int AvatarFaceAccessoryID() const { return avatarFaceAccessoryID; }
    void setAvatarFaceAccessoryID(int v) { store(avatarFaceAccessoryID, v); }
    int AvatarShirtStyleID() const { return avatarShirtStyleID; }
    void setAvatarShirtStyleID(int v) { store(avatarShirtStyleID, v); }
    int AvatarShirtColorID() const { return avatarShirtColorID; }
    void setAvatarShirtColorID(int v) { store(avatarShirtColorID, v); }
    int AvatarPantStyleID() const { return avatarPantStyleID; }
    void setAvatarPantStyleID(int v) { store(avatarPantStyleID, v); }
    int AvatarPantColorID() const { return avatarPantColorID; }
    void setAvatarPantColorID(int v) { store(avatarPantColorID, v); }
    int AvatarShoeStyleID() const { return avatarShoeStyleID; }
    void setAvatarShoeStyleID(int v) { store(avatarShoeStyleID, v); }
    bool FlagIsMale() const { return flagIsMale; }
    void setFlagIsMale(bool v) { store(flagIsMale, v); }

    // --- progress ---
    bool IsFirstPlay() const { return isFirstPlay; }
    void setIsFirstPlay(bool v) { store(isFirstPlay, v); }
    int VideoAdsWatched() const { return videoAdsWatched; }
    void setVideoAdsWatched(int v) { store(videoAdsWatched, v); }
    int ConsecutiveWins() const { return consecutiveWins; }
    void setConsecutiveWins(int v) { store(consecutiveWins, v); }
    TUTORIAL_STEP TutorialStep() const { return tutorialStep; }
    void setTutorialStep(TUTORIAL_STEP v) { store(tutorialStep, v); }
    std::vector<TUTORIAL_STEP>& TutorialsCompleted() { return tutorialsCompleted; }
    void setTutorialsCompleted(std::vector<TUTORIAL_STEP> v) {
        store(tutorialsCompleted, std::move(v));
    }
    std::vector<std::string>& SPTutorialsCompleted() { return spTutorialsCompleted; }
    void setSPTutorialsCompleted(std::vector<std::string> v);
    int RudevezozSelection() const { return rudevezozSelection; }
    void setRudevezozSelection(int v) { store(rudevezozSelection, v); }
    int LastRudevezozIdAnswered() const { return lastRudevezozIdAnswered; }
    void setLastRudevezozIdAnswered(int v) { store(lastRudevezozIdAnswered, v); }

    // --- quests; these setters do not mark dirty ---
    std::vector<int>& QuestIDs() { return questIDs; }
    void setQuestIDs(std::vector<int> ids) { questIDs = std::move(ids); }
    bool QuestIDsContainsID(int id) const;
    // The quest's progress record, made when missing.
    QuestSaveData& GetQuestData(int id);
    // A fresh choice of three active quests, one per size; every other quest
    // record goes back to untouched.
    void InitializeQuests();
    // Draws the active quest of one size (-1: no previous quest, else the
    // one being replaced, which is reset and left out of the draw).
    void SetNewQuest(QuestSizeType pSizeType, int pPreviousQuestID);
    const IntQuestSaveDictionary& questDatasView() const { return questDatas; }

    // --- challenges ---
    // The challenge's progress record, made (and marked dirty) when missing;
    // callers that change it mark the record dirty.
    ChallengeSaveData& GetChallengeData(int id);
    const IntChallengeSaveDictionary& challengeDatasView() const { return challengeDatas; }

    // --- inbox and misc; these setters do not mark dirty ---
    const std::string& MessageLastTimestamp() const { return messageLastTimestamp; }
    void setMessageLastTimestamp(std::string v) { messageLastTimestamp = std::move(v); }
    std::vector<std::string>& DeletedMessages() { return deletedMessages; }
    void setDeletedMessages(std::vector<std::string> v) { deletedMessages = std::move(v); }
    bool LeaderboardFirstTimePrizeGotten() const { return leaderboardFirstTimePrizeGotten; }
    void setLeaderboardFirstTimePrizeGotten(bool v) { leaderboardFirstTimePrizeGotten = v; }
    const std::string& SauceNotificationID() const { return sauceNotificationID; }
    void setSauceNotificationID(std::string v) { sauceNotificationID = std::move(v); }

    ENG_FIELDS_BASE(SaveData, exp, level, coins, diamonds, sauce, sauceRefillDate,
                    unlimitedSauceEndDate, unlimitedSauceInitialHours, hasUnlimitedSauce, questIDs,
                    messageLastTimestamp, deletedMessages, leaderboardFirstTimePrizeGotten,
                    lunchBreakCityID, kingdomID, videoAdsWatched, outfitID, avatarSkinColorID,
                    avatarHairColorID, avatarHairStyleID, avatarBrowStyleID,
                    avatarSecondaryHairStyleID, avatarFacialHairStyleID, avatarEyeColorID,
                    avatarMouthStyleID, avatarFaceAccessoryID, avatarShirtStyleID,
                    avatarShirtColorID, avatarPantStyleID, avatarPantColorID, avatarShoeStyleID,
                    flagIsMale, isFirstPlay, consecutiveWins, tutorialStep, tutorialsCompleted,
                    spTutorialsCompleted, dailyRewardResetDate, dailyRewardDay, sauceNotificationID,
                    seasonings, questDatas, rudevezozSelection, lastRudevezozIdAnswered,
                    challengeDatas)

private:
    // The field defaults alone, without Initialize and Validate.
    struct BlankTag {};
    explicit PlayerData(BlankTag) {}

    template <class T, class V>
    void store(T& field, V&& value) {
        field = std::forward<V>(value);
        setIsDirty(true);
    }

    SaveRecordHost* host_ = nullptr;
    float exp = 0;
    int level = 1;
    int coins = 0;
    int diamonds = 0;
    int sauce = -1;
    std::string sauceRefillDate;
    std::string unlimitedSauceEndDate;
    int unlimitedSauceInitialHours = -1;
    bool hasUnlimitedSauce = false;
    std::vector<int> questIDs = std::vector<int>(kQuestSlots, 0);
    std::string messageLastTimestamp = "5/1/2008 8:30:52 AM";
    std::vector<std::string> deletedMessages;
    bool leaderboardFirstTimePrizeGotten = false;
    int lunchBreakCityID = 0;
    int kingdomID = 0;
    int videoAdsWatched = 0;
    int outfitID = -1;
    int avatarSkinColorID = 1;
    int avatarHairColorID = 3;
    int avatarHairStyleID = 1;
    int avatarBrowStyleID = 1;
    int avatarSecondaryHairStyleID = 0;
    int avatarFacialHairStyleID = 0;
    std::string avatarEyeColorID = "lightbrown";
    int avatarMouthStyleID = 1;
    int avatarFaceAccessoryID = 0;
    int avatarShirtStyleID = 1;
    int avatarShirtColorID = 0;
    int avatarPantStyleID = 1;
    int avatarPantColorID = 0;
    int avatarShoeStyleID = 1;
    bool flagIsMale = false;
    bool isFirstPlay = true;
    int consecutiveWins = 0;
    TUTORIAL_STEP tutorialStep = TUTORIAL_STEP::SELECT_TRUCK;
    std::vector<TUTORIAL_STEP> tutorialsCompleted;
    std::vector<std::string> spTutorialsCompleted;
    std::string dailyRewardResetDate;
    int dailyRewardDay = 1;
    std::string sauceNotificationID;
    SeasoningTileTypeIntDictionary seasonings;
    IntQuestSaveDictionary questDatas;
    int rudevezozSelection = 0;
    int lastRudevezozIdAnswered = 0;
    IntChallengeSaveDictionary challengeDatas;
};

}  // namespace app::Save
