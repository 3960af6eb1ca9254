/*
 * Follows the tutorial's step events and, when the current step matches, changes the sorting order
 * of the player's meter canvas; the order is remembered even while no canvas is set.
 */
#include "app/battle/LikeMeterTutorial.h"

#include "app/common/TutorialStepEvents.h"
#include "app/data/Tutorial.h"
#include "engine/ui/canvas.h"

namespace app {

void LikeMeterTutorial::Initialize() {
    LikeMeter::Initialize();
    // A repeated call reruns the base set-up but must not subscribe again, or each event would run
    // its handler twice.
    if (listening_) return;
    listening_ = true;
    subscribe(TutorialStepEvents::BeginTutorialStep, this, &LikeMeterTutorial::BeginTutorialStep);
    subscribe(TutorialStepEvents::CompleteTutorialStep, this,
              &LikeMeterTutorial::CompleteTutorialStep);
}

void LikeMeterTutorial::BeginTutorialStep() {
    if (Tutorial::IsAt(TUTORIAL_STEP::GAMEPLAY_TURN_TIMER)) setOrder(kLiftedOrder);
}

void LikeMeterTutorial::CompleteTutorialStep() {
    if (Tutorial::IsAt(TUTORIAL_STEP::GAMEPLAY_RECIPE)) setOrder(kRestingOrder);
}

void LikeMeterTutorial::setOrder(int order) {
    order_ = order;
    if (playerMeterCanvas) playerMeterCanvas->setSortOrder(order);
}

}  // namespace app
