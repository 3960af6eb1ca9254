// The computer opponent's profile for the running match: its skill, the
// emote set it sends from and how readily it answers with an emote. One
// profile per process, drawn at each match set-up; a rejoined match keeps
// the last one. Every draw uses "def": no other phone repeats them.
#pragma once

#include <cstdint>

#include "app/data/FoodmojiData.h"
#include "app/data/online/MatchMessages.h"
#include "engine/event.h"

namespace app {

class PlayerProfileAI {
public:
    PlayerProfileAI() = default;

    // Raised for every emote the computer sends.
    static inline eng::Event<const FoodmojiNetworkData&> OnFoodmoji;

    static float BaseSkill() { return baseSkill_; }
    static void setBaseSkill(float skill);
    static std::int32_t FoodMojiID() { return foodMojiID_; }
    static void setFoodMojiID(std::int32_t id) { foodMojiID_ = id; }
    static float AnnoyanceLevel() { return annoyanceLevel_; }
    // Also the chance the big-match pricing uses for its emote roll.
    static void setAnnoyanceLevel(float level);
    static float PreviousWaitTime() { return previousWaitTime_; }
    static void setPreviousWaitTime(float seconds) { previousWaitTime_ = seconds; }

    // At each match set-up: the skill for the kingdom, the emote set, the annoyance.
    static void SetupAIProfile(int kingdomId);
    // A skill from the kingdom's minimum (remote settings, 1 by default) to 1.
    static void InitSkillLevel(int kingdomId);
    // The computer's emote answer to a mood; raises OnFoodmoji.
    static FoodmojiType SendOutFoodmojiResponse(FoodmojiType type);

    // The start values (skill 0.5, set 0, annoyance 0, no previous pause).
    static void resetForTests();

private:
    static inline float baseSkill_ = 0.5f;
    static inline std::int32_t foodMojiID_ = 0;
    static inline float annoyanceLevel_ = 0;
    static inline float previousWaitTime_ = 0;
};

}  // namespace app
