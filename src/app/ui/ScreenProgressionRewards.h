// The reward reveal (PROGRESSION_REWARDS_OPEN / PROGRESSION_REWARDS_CLOSE):
// the one screen through which coupons, offer-wall credits, level-ups, the
// vote event's prize and the milestone rewards are paid. A source queues a
// reward with InitRewards and raises the open flow; the screen presents the
// reward at the head of the run's first-in-first-out queue and grants it at
// once, saving the database; the close button only consumes the entry and
// opens a fresh screen for the next one.
//
// The values of each kind: COIN and DIAMOND [amount], TRUCK, OUTFIT,
// FOODMOJI, RECIPE and CITY [id], KINGDOM [kingdom id shown, coins],
// SEASONING [SeasoningTileType, count], SAUCE [amount]. Amounts are paid as
// queued: the source scales them.
//
// Paid when shown, not when a flight lands: coins and diamonds fly to the
// currency bar as a picture, and a process killed in the air has already
// saved them. The close button waits for the first icon to land. An empty
// queue or an entry short of its values is logged and closes, granting
// nothing. Quitting the application with entries still queued grants and
// saves them too, so nothing the player was given is lost.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "app/data/RewardData.h"
#include "app/ui/prompts/TrayPrompt.h"
#include "engine/math.h"

namespace eng {
class Image;
class ParticleSystem;
class SkeletonAnimation;
}  // namespace eng

namespace app {

class Database;

enum class PROGRESSION_TYPE : std::int32_t { MILESTONE_REWARD = 0, OFFER_REWARD = 1 };

class ScreenProgressionRewards : public TrayPrompt {
public:
    static constexpr int kFlyers = 6;
    static constexpr float kFlightSeconds = 1.0f;
    static constexpr float kFlightStagger = 0.1f;

    // Copies the values: a caller may reuse its array.
    static void InitRewards(REWARD_TYPE type, const std::vector<int>& values,
                            PROGRESSION_TYPE kind);
    // The run's queue, oldest first; the two lists stay the same length.
    static inline std::deque<REWARD_TYPE> rewardType;
    static inline std::deque<std::vector<int>> rewardValues;
    // The header of the whole queue: the kind queued last.
    static inline PROGRESSION_TYPE progressionType = PROGRESSION_TYPE::MILESTONE_REWARD;

    // The header's key for a header kind (a milestone of any source, the
    // level-ups, a city's or a leaderboard's, or an offer); null for a kind
    // the game does not know, which keeps the template's header.
    static const char* HeaderKey(PROGRESSION_TYPE kind);
    // An entry carries the values its kind reads.
    static bool HasValues(REWARD_TYPE type, const std::vector<int>& values);
    // Pays one entry without showing it and saves; false (logged) when
    // there is nothing to pay.
    static bool GrantEntry(REWARD_TYPE type, const std::vector<int>& values, Database* database);

    eng::GameObject* trayBottomGO = nullptr;
    eng::Label* headerText = nullptr;
    eng::Image* worldHeaderImage = nullptr;
    std::vector<std::string> worldHeaderSprites;  // by kingdom id
    std::string coinIcon = "icons/icon_coin";
    std::string diamondIcon = "icons/icon_diamond";
    std::string sauceIcon = "icons/icon_sauce";
    std::vector<std::string> seasoningIcons;  // by SeasoningTileType
    std::vector<eng::Image*> rewardIcons;
    std::vector<eng::Label*> rewardsText;  // element 0 carries the reward line
    std::array<eng::ParticleSystem*, 3> rewardParticleSystems{};  // coins, diamonds, items
    eng::SkeletonAnimation* unlockAnimation = nullptr;
    std::string unlockRig;
    eng::GameObject* closeButton = nullptr;
    bool lockInput = false;

    void awake() override;
    void start() override;
    void OnClickClose() override;
    void Close() override;
    void onApplicationQuit() override;

    bool presented() const { return presented_; }
    int flyersInAir() const { return flyers_; }

    static void registerType();
    static void resetForTests() {
        rewardType.clear();
        rewardValues.clear();
        progressionType = PROGRESSION_TYPE::MILESTONE_REWARD;
    }

private:
    void present(REWARD_TYPE type, const std::vector<int>& values);
    void showUnlock(float textHeight);
    void SpawnEffect(bool diamonds);
    void burst(int effect);

    bool presented_ = false;
    bool closing_ = false;
    int flyers_ = 0;
};

}  // namespace app
