/*
 * Takes each request from Requested through covered to Idle, running its in callback at the cover
 * and its out callback at the end. start() copies the request into the running state and raises
 * the open event; finishOut() goes back to Idle and then starts the next waiting request. The
 * screenless pair drives the same two steps when no cover screen is alive.
 */
#include "app/common/TransitionQueue.h"

#include <utility>

#include "app/common/ConstantsEvent.h"
#include "app/common/ScreenTransition.h"
#include "engine/log.h"
#include "engine/world.h"
#include "pw/sound/SoundManager.h"
#include "pw/sound/SoundManifest.h"

namespace app {

void TransitionQueue::awake() {
    if (!world().service<TransitionQueue>()) world().setService<TransitionQueue>(this);
}

void TransitionQueue::onDestroy() {
    // A second queue that never became the service leaves the first one registered when it goes.
    if (world().service<TransitionQueue>() == this) world().setService<TransitionQueue>(nullptr);
}

void TransitionQueue::OpenTransition(int type, Callback onIn, Callback onOut,
                                     bool showPvpLoadingTip) {
    Request request{type, std::move(onIn), std::move(onOut), showPvpLoadingTip};
    // Dropping it would lose the chain behind it (the results never showing).
    if (isTransitioning() || !waiting_.empty()) {
        // The phase is already Idle while an out callback runs, so the waiting list is tested as
        // well: with B waiting, a C requested from A's out callback goes behind B.
        waiting_.push_back(std::move(request));
        return;
    }
    start(std::move(request));
}

void TransitionQueue::startWaiting() {
    if (isTransitioning() || waiting_.empty()) return;
    Request next = std::move(waiting_.front());
    waiting_.pop_front();
    start(std::move(next));
}

void TransitionQueue::start(Request request) {
    // Phase and request data are in place before the event goes out, so a request made by a
    // listener waits instead of overwriting this one.
    phase_ = Phase::Requested;
    type_ = request.type;
    onIn_ = std::move(request.onIn);
    onOut_ = std::move(request.onOut);
    showTip_ = request.showTip;
    screenless_ = false;
    ConstantsEvent::dispatchFlow(FLOW::TRANSITION_OPEN);
    pw::SoundManifest* manifest = world().service<pw::SoundManifest>();
    if (manifest && manifest->sfxTransition)
        pw::SoundManager::sfxController().Play(manifest->sfxTransition, nullptr, 1, 1);
}

void TransitionQueue::runIn() {
    // Moved out first: the callback may ask for things that set it again.
    Callback onIn = std::move(onIn_);
    onIn_ = nullptr;
    if (onIn) onIn();
}

void TransitionQueue::finishOut() {
    phase_ = Phase::Idle;
    showTip_ = false;
    // A request made inside the out callback is accepted and keeps its own;
    // the waiting ones follow it.
    Callback onOut = std::move(onOut_);
    onOut_ = nullptr;
    if (onOut) onOut();
    // Does nothing if the out callback has just started a request, as the phase is no longer Idle;
    // the waiting ones then follow that one's end.
    startWaiting();
}

void TransitionQueue::CoverWithoutScreen() {
    if (phase_ != Phase::Requested || live_) return;
    eng::Log::warning("[ScreenTransition] No transition screen came up; covered at once");
    screenless_ = true;
    // Set before the in callback runs, so a callback that lifts at once finds the cover it needs.
    phase_ = Phase::Covered;
    runIn();
}

void TransitionQueue::LiftWithoutScreen() {
    // The flag keeps this from ending a transition that a cover screen carries.
    if (!screenless_ || phase_ != Phase::Covered) return;
    screenless_ = false;
    finishOut();
}

}  // namespace app
