/*
 * Carries the played node across the match through playingNode in the player's record, with
 * AppState::IsChallengeFlow telling whether a challenge match is under way. Begin sets both, and
 * Report uses both up: it ends the flow, finds the marked node, clears the mark, records the
 * outcome and returns the figures to show. Neither one saves; they only mark the player dirty.
 */
#include "app/ui/challenges/ChallengeRun.h"

#include "app/common/AppState.h"
#include "app/data/save/PlayerData.h"
#include "app/ui/challenges/ChallengeRules.h"
#include "engine/log.h"

namespace app::ChallengeRun {

void Begin(Save::PlayerData& player, const ChallengeData& data, int node) {
    ChallengeSaveData& save = ChallengeRules::Progress(player, data);
    // Another challenge's unreported node is dropped: one node is played at a time.
    std::vector<int> others;
    // The ids are gathered first and the records changed afterwards, so the map is not being
    // walked while GetChallengeData is called on the same player.
    for (const auto& [id, other] : player.challengeDatasView())
        if (id != data.ID && other.playingNode != -1) others.push_back(id);
    for (int id : others)
        player.GetChallengeData(id).playingNode = -1;
    save.playingNode = node;
    player.setIsDirty(true);
    AppState::IsChallengeFlow = true;
}

std::optional<Result> Report(Save::PlayerData& player, const std::vector<ChallengeData>& all,
                             bool won) {
    if (!AppState::IsChallengeFlow) return std::nullopt;
    // The flow ends before the search, so it is over even when no node can be reported on, and a
    // second Report returns nothing.
    End();
    for (const ChallengeData& data : all) {
        ChallengeSaveData& save = ChallengeRules::Progress(player, data);
        const int node = save.playingNode;
        if (node < 0) continue;
        // Cleared before the range check, so a node number the challenge no longer has is dropped
        // and does not come up again at the next report.
        save.playingNode = -1;
        player.setIsDirty(true);
        if (node >= static_cast<int>(data.Nodes.size())) {
            eng::Log::error("[ChallengeRun] Challenge " + std::to_string(data.ID) +
                            " has no node " + std::to_string(node) + " to report on");
            return std::nullopt;
        }
        ChallengeNodeSaveData& state = save.nodes[static_cast<std::size_t>(node)];
        const int worth = data.Nodes[static_cast<std::size_t>(node)].FollowerValue;
        // Must come before the result is filled: the follower total then includes this win, and
        // the retry price is the one left after this outcome.
        state.SetNodeClearedState(won, worth);
        Result result;
        result.challengeId = data.ID;
        result.node = node;
        result.won = won;
        result.nodeFollowers = worth;
        result.followers = ChallengeRules::CurrentFollowers(data, save);
        result.totalFollowers = data.TotalFollowers();
        result.retryPrice = state.DiamondRequirementToStart;
        eng::Log::info("[ChallengeRun] Challenge " + std::to_string(data.ID) + " node " +
                       std::to_string(node + 1) + (won ? " won" : " lost") + ": followers " +
                       std::to_string(result.followers) + " of " +
                       std::to_string(result.totalFollowers));
        return result;
    }
    eng::Log::error("[ChallengeRun] A challenge match ended with no node being played");
    return std::nullopt;
}

void End() {
    AppState::IsChallengeFlow = false;
}

}  // namespace app::ChallengeRun
