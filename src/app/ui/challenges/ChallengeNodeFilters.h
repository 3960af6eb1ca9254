// One node of the challenge map: the part shown for its state (open with
// its number, cleared with a tick, lost with its retry price), a badge in
// the colour of what it is worth with its follower count, and the truck it
// asks for while it is not cleared. Each node reports its own index when
// tapped, so the map never depends on the UI's selection.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/data/save/ChallengeSaveData.h"
#include "engine/component.h"
#include "engine/math.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace eng

namespace app {

class ChallengeNodeFilters : public eng::Component {
public:
    std::array<eng::GameObject*, 3> States{};  // by CHALLENGE_NODE_STATE
    std::vector<eng::GameObject*> CravingObjects;
    std::vector<eng::Image*> CravingImages;
    std::vector<eng::Image*> Badges;
    std::vector<eng::Label*> FollowerBadgeCounters;
    eng::Label* number = nullptr;
    eng::Label* retryPrice = nullptr;
    eng::Button* button = nullptr;
    int Index = 0;

    std::function<void(int)> onTap;  // (index)

    void awake() override;
    // `cravingSprite` empty and `cravingTruckId` -1 for a node that asks no truck.
    void InitializeNode(CHALLENGE_NODE_STATE state, int index, eng::Color colour, int followerCount,
                        const std::string& cravingSprite, int cravingTruckId);
    void ChangeState(CHALLENGE_NODE_STATE state, int price = 0);
    CHALLENGE_NODE_STATE State() const { return state_; }
    bool CravingShown() const;

    static void registerType();

private:
    eng::GameObject* cravingObject_ = nullptr;
    eng::Image* cravingImage_ = nullptr;
    eng::Image* badge_ = nullptr;
    eng::Label* followerCount_ = nullptr;
    CHALLENGE_NODE_STATE state_ = CHALLENGE_NODE_STATE::NEUTRAL;
    int cravingTruckId_ = -1;
};

}  // namespace app
