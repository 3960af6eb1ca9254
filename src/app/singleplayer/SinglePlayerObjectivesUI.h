// The objectives row of a campaign level's HUD: one counter per objective
// of the level (none for the move limit), from the left, 200 apart, with
// the left, middle and right pieces and an end cap after a lone counter.
// It follows the local player's score: each objective update lowers its
// counter; with a serve-customers objective three speech bubbles ride
// above the first three customers and show the food each one wants (the
// front one in full, the other two smaller and dimmed), and a served meal
// sparkles on the front one.
//
// The pieces are built by the HUD (`pieces`); without them nothing shows
// but the score is still followed.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>

#include "app/common/ShellStandIn.h"
#include "app/data/TileType.h"
#include "app/grid/GridTypes.h"
#include "app/match/Player.h"
#include "app/match/Score.h"
#include "engine/event.h"
#include "engine/math.h"

namespace eng {
class GameObject;
}

namespace app {

class BattleManager;
class SinglePlayerObjectiveDisplay;

class SinglePlayerObjectivesUI : public InitializedStandIn {
public:
    enum class Piece { Left, Middle, Right, Cap };
    struct Pieces {
        // A counter piece (a display on it, except the cap) under `parent`.
        std::function<eng::GameObject*(eng::GameObject* parent, Piece piece)> counter;
        // A speech bubble: one icon child per food in TileType order, then
        // its particle system as the last child.
        std::function<eng::GameObject*(eng::GameObject* parent)> speechBubble;
    };
    static constexpr float kRowY = -150;
    static constexpr float kFirstFromLeft = 150;
    static constexpr float kSpacing = 200;
    static constexpr float kRearBubbleScale = 0.85f;
    static constexpr float kBubbleAboveCustomer = 360;

    eng::GameObject* screenRect = nullptr;
    Pieces pieces;
    eng::Color speechBubbleInactive{0.75f, 0.75f, 0.75f, 0.85f};
    // The stage whose customers the bubbles follow (BattleManager::Instance
    // when unset).
    BattleManager* battle = nullptr;

    ~SinglePlayerObjectivesUI() override { unsubscribe(); }
    void Initialize() override;
    void onDestroy() override { unsubscribe(); }
    void update() override;

    // Follows that player's score (the local player's).
    void InitPlayerScores(const PlayerPtr& player);
    void PopulateObjectives();
    void OnLocalPlayerScoreUpdate(SinglePlayerObjectiveType type, float remaining);
    void OnNewCustomerRequest(const Score::Requests& requests);
    void SetSpeechBubbleIcon(int index, TileType type);

    const std::map<SinglePlayerObjectiveType, SinglePlayerObjectiveDisplay*>& objectiveList()
        const {
        return objectiveList_;
    }
    const std::array<eng::GameObject*, 3>* speechBubbles() const {
        return hasBubbles_ ? &speechBubbles_ : nullptr;
    }
    eng::GameObject* cap() const { return cap_; }

private:
    void unsubscribe();
    void makeBubbles();

    std::weak_ptr<Player> localPlayer_;
    eng::Subscriptions scoreSubscriptions_;  // the followed player's score
    std::map<SinglePlayerObjectiveType, SinglePlayerObjectiveDisplay*> objectiveList_;
    std::array<eng::GameObject*, 3> speechBubbles_{};
    bool hasBubbles_ = false;
    eng::GameObject* cap_ = nullptr;
};

}  // namespace app
