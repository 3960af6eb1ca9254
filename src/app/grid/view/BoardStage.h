// What the board view asks of the battle stage around it: popped food tiles
// fly to the turn owner's avatar and burst at a served customer, the idle
// step serves the front customer and waits while food is still in the air,
// a serve fills the like meter, the next move starts its timer, and the
// end of a match shows the stage's result banner; a cascade's praise word
// speaks with the stage's voice line. The battle stage
// implements it; the view finds it in the match's context (its stage). A
// board alone (tests, the replay tool) has none and leaves these out.
#pragma once

#include <memory>

#include "app/data/TileType.h"
#include "engine/math.h"

namespace eng {
class AudioClip;
class GameObject;
class World;
}  // namespace eng

namespace app {

class VisualGrid;

class BoardStage {
public:
    virtual ~BoardStage() = default;

    // The stage of the world's running match; none outside a match.
    static BoardStage* In(const eng::World& world);

    virtual void TweenTileToPlayer(TileType type, eng::Vec2 worldPoint) = 0;
    virtual void ExecuteCustomerServedParticle(TileType type, eng::Vec3 worldPosition) = 0;
    // The front customer is served by the turn owner's side.
    virtual void ServeCustomer(bool isTurnOwnerLocal) = 0;
    // Food tiles are still flying to the avatars.
    virtual bool WaitingToFeedCustomers() const = 0;
    virtual void FillLikeMeter(bool isTurnOwnerLocal) = 0;
    // The turn owner's next move starts its timer.
    virtual void StartMoveTimer() = 0;
    // Puts the stage's result banner on the object and hands it to the view.
    virtual void MakeGameOverBanner(VisualGrid& view, eng::GameObject& object) = 0;
    // The spoken line of a cascade's praise word (index into the floating
    // score's words), none while the stage's voice package is not loaded.
    virtual std::shared_ptr<const eng::AudioClip> ComboVoiceClip(int /*index*/) const {
        return nullptr;
    }
};

}  // namespace app
