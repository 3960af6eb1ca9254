// What the board's input rules and its idle step ask of the turn cycle and
// the battle stage: who owns the turn and how it stands, the win, serving
// the front customer, the like meter, the next move timer and the end of
// the turn. The default reaches them through its world's running match
// (the turn cycle, the stage, the online layer) where they exist; tests
// hand in their own.
#pragma once

#include "engine/math.h"

namespace eng {
class World;
}

namespace app {

class PlayerManager;

class BoardTurnServices {
public:
    explicit BoardTurnServices(const eng::World* world = nullptr) : world_(world) {}
    virtual ~BoardTurnServices() = default;

    // The world whose match the default answers read; none: no match.
    void setWorld(const eng::World* world) { world_ = world; }

    virtual bool HasTurnOwner() const;
    virtual bool TurnOwnerHasMoves() const;
    virtual bool TurnOwnerDidWin() const;
    virtual bool TurnOwnerIsAI() const;
    virtual bool IsTurnOwnerLocal() const;
    virtual bool IsMatchEnd() const;
    virtual bool IsPaused() const;
    virtual bool IsOnlineMatchActive() const;

    virtual void TriggerWin();
    // The front customer is served by the turn owner's side.
    virtual void ServeCustomer(bool isTurnOwnerLocal);
    // Food tiles are still flying to the avatars.
    virtual bool WaitingToFeedCustomers() const;
    virtual void FillLikeMeter(bool isTurnOwnerLocal);
    virtual void StartMove();
    virtual void EndTurn();

    // The pointer's screen point as a world point (the board is drawn in
    // screen units, so the default is the point itself).
    virtual eng::Vec2 ScreenToWorld(eng::Vec2 screen) const { return screen; }

private:
    PlayerManager* players() const;

    const eng::World* world_ = nullptr;
};

}  // namespace app
