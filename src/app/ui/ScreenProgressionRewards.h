// The reward reveal (PROGRESSION_REWARDS_OPEN), in its least form: a
// caller queues a reward with InitRewards and raises the open flow; the
// screen shows the first reward waiting, and Collect grants it (coins,
// diamonds, sauce or seasonings as queued, unscaled; a kingdom, campaign
// city or item by its id), saves, and shows the next one or closes. A seasoning's
// second value is its SeasoningTileType. A reward of a kind it cannot grant
// is logged and skipped.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "app/data/RewardData.h"
#include "app/ui/prompts/TrayPrompt.h"
#include "engine/math.h"

namespace eng {
class Image;
}

namespace app {

enum class PROGRESSION_TYPE : std::int32_t { MILESTONE_REWARD = 0, OFFER_REWARD = 1 };

class ScreenProgressionRewards : public TrayPrompt {
public:
    struct QueuedReward {
        REWARD_TYPE type = REWARD_TYPE::COIN;
        std::vector<int> values;
    };

    static void InitRewards(REWARD_TYPE type, std::vector<int> values, PROGRESSION_TYPE kind) {
        queue.push_back({type, std::move(values)});
        progressionType = kind;
    }

    static inline std::deque<QueuedReward> queue;
    static inline PROGRESSION_TYPE progressionType = PROGRESSION_TYPE::MILESTONE_REWARD;

    eng::Label* titleText = nullptr;
    eng::Label* amountText = nullptr;
    eng::Label* nameText = nullptr;  // what an unlock unlocks
    eng::Image* rewardIcon = nullptr;

    void start() override;
    void OnClickClose() override { OnClickCollect(); }
    void OnClickCollect();

    static void registerType();
    static void resetForTests() {
        queue.clear();
        progressionType = PROGRESSION_TYPE::MILESTONE_REWARD;
    }

private:
    void showFront();
    bool collected_ = false;
    eng::Vec2 iconHome_{};
};

}  // namespace app
