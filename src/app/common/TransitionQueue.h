// The run's one full-screen transition at a time and the requests waiting
// behind it. The flows ask for a cover here (OpenTransition raises
// TRANSITION_OPEN, which opens the cover screen, ScreenTransition); the
// cover tells this queue when it came up, covered, lifted or went.
//
// A request made while one runs (out-animation included) waits, and starts
// once the running one has ended (requests in the order made), so the chain
// that asked for it still runs. With no cover screen at all (its template
// missing) the flow covers and lifts at once through CoverWithoutScreen /
// LiftWithoutScreen.
//
// Lives on the application root's object for the whole run; the first one
// of a world is that world's service. Main thread only.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>

#include "engine/component.h"
#include "engine/object.h"

namespace app {

class ScreenTransition;

class TransitionQueue : public eng::Component {
public:
    using Callback = std::function<void()>;

    // Waits behind the running transition, if there is one.
    void OpenTransition(int type, Callback onIn, Callback onOut, bool showPvpLoadingTip);

    bool isTransitioning() const { return phase_ != Phase::Idle; }
    int TransitionType() const { return type_; }
    bool showPvpLoadingTip() const { return showTip_; }
    // Requests waiting for the running transition to end.
    std::size_t waitingRequests() const { return waiting_.size(); }
    // The cover has run its in callback (or there was none to run).
    bool isCovered() const { return phase_ == Phase::Covered; }

    // For the flow: when no cover screen came up for the pending request,
    // covers at once (logged); lifts such a screenless cover at once.
    void CoverWithoutScreen();
    void LiftWithoutScreen();

    void awake() override;
    void onDestroy() override;

private:
    friend class ScreenTransition;

    enum class Phase { Idle, Requested, Covering, Covered, Uncovering };
    struct Request {
        int type;
        Callback onIn;
        Callback onOut;
        bool showTip;
    };

    void start(Request request);
    void startWaiting();
    void runIn();
    void finishOut();

    Phase phase_ = Phase::Idle;
    int type_ = 1;
    bool showTip_ = false;
    bool screenless_ = false;
    Callback onIn_;
    Callback onOut_;
    std::deque<Request> waiting_;
    // The cover screen alive now, and the one carrying the transition.
    eng::Ref<ScreenTransition> live_;
    eng::Ref<ScreenTransition> owner_;
};

}  // namespace app
