// The game's static event hub: components that do not know each other
// signal screen changes, popup requests, display refreshes, timer changes and
// purchases through it. A dispatch calls every subscriber at once, in
// subscription order, on the caller's thread (the main thread); with no
// subscriber the event is lost silently. A handler added or removed during a
// dispatch takes effect from the next one. Subscribe with the events' own
// add/remove.
#pragma once

#include <string>

#include "app/common/FLOW.h"
#include "app/common/GameStateEnum.h"
#include "engine/event.h"

namespace app {

class ConstantsEvent {
public:
    static inline eng::Event<bool> eventApplicationFocus;
    static inline eng::Event<FLOW, GameStateEnum> eventFlow;
    static inline eng::Event<FLOW, GameStateEnum> eventPopupFlow;
    static inline eng::Event<> eventRunPopupFlow;
    static inline eng::Event<const std::string&> eventUpdateDisplay;
    static inline eng::Event<> eventLoadWorldComplete;
    static inline eng::Event<> eventActivateUnlimitedMode;
    static inline eng::Event<> eventSetTime;
    static inline eng::Event<int> eventSetIdleGameStartTime;
    static inline eng::Event<> eventPurchaseAction;

    static void dispatchApplicationFocus(bool focus) { eventApplicationFocus.raise(focus); }
    // Stamped with the scene kind current now (AppState::GameStateEnum).
    static void dispatchFlow(FLOW flow);
    static void dispatchFlow(FLOW flow, GameStateEnum state) { eventFlow.raise(flow, state); }
    static void dispatchPopupFlow(FLOW flow);
    static void dispatchRunPopupFlow() { eventRunPopupFlow.raise(); }
    static void dispatchUpdateDisplay(const std::string& key) { eventUpdateDisplay.raise(key); }
    static void dispatchLoadWorldComplete() { eventLoadWorldComplete.raise(); }
    static void dispatchUnlimitedMode() { eventActivateUnlimitedMode.raise(); }
    static void dispatchSetTime() { eventSetTime.raise(); }
    static void dispatchSetIdleGameStartTime(int kingdomId) {
        eventSetIdleGameStartTime.raise(kingdomId);
    }
    static void dispatchPurchaseAction() { eventPurchaseAction.raise(); }

    // Drops every subscriber.
    static void resetForTests();
};

}  // namespace app
