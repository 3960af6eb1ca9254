// The likes meter of a kingdom's first match: during the turn-timer lesson
// the local player's meter is lifted above the tutorial popup (sorting
// order 30) and put back (6) once the lesson is over.
#pragma once

#include "app/battle/LikeMeter.h"
#include "app/data/TUTORIAL_STEP.h"

namespace eng {
class Canvas;
}

namespace app {

class LikeMeterTutorial : public LikeMeter {
public:
    static constexpr int kLiftedOrder = 30;
    static constexpr int kRestingOrder = 6;

    // The local player's meter's canvas, when the HUD gives it one.
    eng::Canvas* playerMeterCanvas = nullptr;
    int PlayerMeterOrder() const { return order_; }

    void Initialize() override;

    void BeginTutorialStep();
    void CompleteTutorialStep();

private:
    void setOrder(int order);

    int order_ = kRestingOrder;
    bool listening_ = false;
};

}  // namespace app
