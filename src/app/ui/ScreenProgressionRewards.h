// The least the shell needs of the reward reveal screen: its queue of
// rewards waiting to be shown and the header kind. A caller queues a reward
// with InitRewards and then raises PROGRESSION_REWARDS_OPEN; the screen
// shows and grants it. The screen itself replaces this.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "app/data/RewardData.h"

namespace app {

enum class PROGRESSION_TYPE : std::int32_t { MILESTONE_REWARD = 0, OFFER_REWARD = 1 };

class ScreenProgressionRewards {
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

    static void resetForTests() {
        queue.clear();
        progressionType = PROGRESSION_TYPE::MILESTONE_REWARD;
    }
};

}  // namespace app
