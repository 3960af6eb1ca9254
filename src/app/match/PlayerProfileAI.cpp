/*
 * Draws the computer opponent's temperament at match set-up and turns moods into emote answers.
 * SetupAIProfile connects the pricing's emote event to SendOutFoodmojiResponse, then draws skill,
 * emote set and annoyance into static fields. The answers later read the emote set and annoyance,
 * so set-up has to come first for them to reflect the current match.
 */
#include "app/match/PlayerProfileAI.h"

#include <algorithm>

#include "app/data/Database.h"
#include "app/data/RemoteSettingsData.h"
#include "app/match/AIOpponent.h"
#include "app/match/Score.h"
#include "pw/random/Random.h"

namespace app {

namespace {
constexpr auto kDef = pw::Random::kDefaultSession;
}

void PlayerProfileAI::setBaseSkill(float skill) {
    baseSkill_ = std::clamp(skill, 0.0f, 1.0f);
}

// Score keeps its own copy for its emote roll. Writing the field directly would let the two drift
// apart.
void PlayerProfileAI::setAnnoyanceLevel(float level) {
    annoyanceLevel_ = level;
    Score::AnnoyanceLevel = level;
}

// The subscription is a function-local static, so it is made on the first call only and lasts for
// the process. Subscribing at each set-up would answer one emote several times.
void PlayerProfileAI::SetupAIProfile(int kingdomId) {
    // The big-match emote rolls of the pricing answer through this profile.
    static const eng::Subscription listening =
        Score::OnComputerEmote.subscribe([](FoodmojiType type) { SendOutFoodmojiResponse(type); });
    AIOpponent::Bind();
    InitSkillLevel(kingdomId);
    setFoodMojiID(pw::Random::randomInt(0, 10, kDef));
    setAnnoyanceLevel(pw::Random::random(kDef));
}

void PlayerProfileAI::InitSkillLevel(int kingdomId) {
    const RemoteSettingsData* settings = Database::RemoteSettingsData();
    // Without remote settings the minimum is 1, which leaves 1 as the only possible skill.
    const float minimum = settings ? settings->WorldAIMinSkillLevel(kingdomId) : 1.0f;
    setBaseSkill(pw::Random::randomFloat(minimum, 1.0f, kDef));
}

FoodmojiType PlayerProfileAI::SendOutFoodmojiResponse(FoodmojiType type) {
    FoodmojiType reply = type;
    const auto value = static_cast<std::int32_t>(type);
    // Moods outside 0 to 3 are sent back unchanged. With even draws and annoyance 0.8, half the
    // answers come from the Silly branch, a quarter from the switch and a quarter repeat the mood.
    // At 0.5 or below the first draw is skipped, leaving half switch, half repeat.
    if (value >= 0 && value <= 3) {
        if (annoyanceLevel_ > 0.5f && pw::Random::random(kDef) >= 0.5f) {
            reply = FoodmojiType::Silly;
        } else if (pw::Random::random(kDef) >= 0.5f) {
            switch (type) {
                case FoodmojiType::Silly:
                    reply = FoodmojiType::Angry;
                    break;
                case FoodmojiType::Sad:
                case FoodmojiType::Angry:
                    reply = FoodmojiType::Anxious;
                    break;
                case FoodmojiType::Anxious:
                    reply = FoodmojiType::Sad;
                    break;
            }
        }
    }
    if (OnFoodmoji.count() > 0) OnFoodmoji.raise(FoodmojiNetworkData{foodMojiID_, reply});
    return reply;
}

void PlayerProfileAI::resetForTests() {
    baseSkill_ = 0.5f;
    foodMojiID_ = 0;
    setAnnoyanceLevel(0);
    previousWaitTime_ = 0;
}

}  // namespace app
