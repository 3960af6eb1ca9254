// What the player did in one challenge, kept by challenge id in the player
// record so that it survives a restart: whether the entry fee is paid, each
// node's state (cleared, or the diamonds a retry costs after a loss), the
// rewards along the follower bar already handed out, and the node whose
// match is being played (-1: none), which the end screen reports on.
#pragma once

#include <vector>

#include "engine/json/fields.h"

namespace app {

enum class CHALLENGE_NODE_STATE { NEUTRAL = 0, CLEARED = 1, FAILED = 2 };

struct ChallengeNodeSaveData {
    bool IsCleared = false;
    int DiamondRequirementToStart = 0;  // the retry's price after a loss; 0 when none

    bool IsFailed() const { return DiamondRequirementToStart > 0; }
    CHALLENGE_NODE_STATE State() const {
        if (IsCleared) return CHALLENGE_NODE_STATE::CLEARED;
        return IsFailed() ? CHALLENGE_NODE_STATE::FAILED : CHALLENGE_NODE_STATE::NEUTRAL;
    }
    // A win clears the node (and drops a retry price); a loss prices the
    // retry at followerValue x 10 diamonds.
    void SetNodeClearedState(bool pVictory, int followerValue);

    ENG_FIELDS(IsCleared, DiamondRequirementToStart)
};

struct ChallengeSaveData {
    int id = -1;
    bool isStarted = false;  // the entry fee is paid
    std::vector<ChallengeNodeSaveData> nodes;
    std::vector<int> rewardsGranted;  // indexes into the challenge's rewards
    int playingNode = -1;

    // One record per node of the challenge: missing ones are added, extra
    // ones (a challenge made smaller) dropped. True when it changed.
    bool FitNodes(std::size_t count);
    bool RewardGranted(int index) const;

    ENG_FIELDS(id, isStarted, nodes, rewardsGranted, playingNode)
};

}  // namespace app
