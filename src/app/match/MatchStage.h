// What the turn cycle, the computer and the board view wait on of the
// battle stage above them: food still being served holds the hand-over of
// the turn and the computer's next action, a likes meter still filling holds
// the end of a two-player match, and the board's hand-over lasts as long as
// the stage's pan. The battle stage implements it; the scene's builder
// puts it in the match's context.
#pragma once

#include "engine/event.h"

namespace app {

class MatchStage {
public:
    virtual ~MatchStage() = default;
    // Raised by the likes meter each time a fill ends.
    static inline eng::Event<> OnLikeMeterFillFinish;
    // Customers are being served, or food is on its way to them.
    virtual bool ServingCustomers() const = 0;
    // Nothing of the stage holds the computer's next action.
    virtual bool ReadyForAIAction() const = 0;
    // The likes meter is still filling.
    virtual bool LikesFilling() const = 0;
    // How long the stage's pan between the two trucks takes; the board's
    // hand-over plays as long.
    virtual float TurnChangeTween() const = 0;
};

}  // namespace app
