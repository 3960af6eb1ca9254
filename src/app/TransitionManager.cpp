#include "app/TransitionManager.h"

#include <utility>

#include "app/ConstantsEvent.h"
#include "engine/routine.h"
#include "engine/world.h"

namespace app {

namespace {

eng::Routine coverAtEndOfFrame(std::function<void()> cover) {
    co_await eng::endOfFrame();
    cover();
}

}  // namespace

void TransitionManager::OpenTransition(int type, Callback onIn, Callback onOut,
                                       bool showPvpLoadingTip) {
    OpenTransition(type, std::move(onIn), std::move(onOut), showPvpLoadingTip,
                   eng::World::current());
}

void TransitionManager::OpenTransition(int type, Callback onIn, Callback onOut,
                                       bool showPvpLoadingTip, eng::World* world) {
    Request request{type, std::move(onIn), std::move(onOut), showPvpLoadingTip, world};
    // A chain whose request met a running transition still has to run.
    if (transitioning_) {
        queue_.push_back(std::move(request));
        return;
    }
    begin(std::move(request));
}

void TransitionManager::begin(Request request) {
    transitioning_ = true;
    covered_ = false;
    type_ = request.type;
    showTip_ = request.showTip;
    onIn_ = std::move(request.onIn);
    onOut_ = std::move(request.onOut);
    const unsigned serial = ++serial_;
    ConstantsEvent::dispatchFlow(FLOW::TRANSITION_OPEN);
    if (request.world)
        request.world->startRoutine(nullptr, coverAtEndOfFrame([serial] { cover(serial); }));
    else
        cover(serial);
}

void TransitionManager::cover(unsigned serial) {
    // A cover from a transition that has lifted, or from a world reset.
    if (serial != serial_ || !transitioning_ || covered_) return;
    covered_ = true;
    Callback onIn = std::move(onIn_);
    onIn_ = nullptr;
    if (onIn) onIn();
}

void TransitionManager::CloseTransition() {
    if (!transitioning_) return;
    // Lifted before it covered: the chain waiting for the cover runs first,
    // so that it is not lost.
    if (!covered_) cover(serial_);
    transitioning_ = false;
    covered_ = false;
    showTip_ = false;
    Callback onOut = std::move(onOut_);
    onOut_ = nullptr;
    if (onOut) onOut();
    // The out callback may have asked for a transition itself; it goes first.
    if (transitioning_ || queue_.empty()) return;
    Request next = std::move(queue_.front());
    queue_.pop_front();
    begin(std::move(next));
}

void TransitionManager::resetForTests() {
    transitioning_ = false;
    covered_ = false;
    type_ = 1;
    showTip_ = false;
    ++serial_;
    onIn_ = nullptr;
    onOut_ = nullptr;
    queue_.clear();
}

}  // namespace app
