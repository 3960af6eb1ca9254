// The full-screen animated cover that hides scene loads and large flow
// changes. OpenTransition raises TRANSITION_OPEN (the flow opens this
// screen); the cover plays "transition_<set>_in", then runs the in callback
// and loops "transition_<set>_idle", showing a random loading tip when asked.
// TRANSITION_CLOSE closes the screen: "transition_<set>_out" plays, then the
// transition ends, the out callback runs and the screen goes.
//
// One transition at a time for the whole game: a request made while one
// runs (out-animation included) waits, and starts once the running one has
// ended (requests in the order made), so the chain that asked for it still
// runs. Input is off
// from the cover's first frame until it is destroyed. The screen leaves the
// hub's swipe switch alone (it skips the base creation step).
//
// Closed before its in-animation completed, the cover still runs the in
// callback first, so that the chain waiting behind it is not lost. A cover
// that has no animation of its set (or no skeleton) logs it and counts that
// animation as done at once; with no cover screen at all (its template
// missing) the flow covers and lifts at once through CoverWithoutScreen /
// LiftWithoutScreen. A cover destroyed before its out-animation ended ends
// the transition without running its callbacks.
// Main thread only.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/object.h"
#include "pw/screens/Screen.h"

namespace eng {
class GameObject;
class Label;
class SkeletonAnimation;
class SkeletonData;
}  // namespace eng

namespace app {

class ScreenTransition : public pw::Screen {
public:
    using Callback = std::function<void()>;

    static constexpr const char* kTypeName = "ScreenTransition";
    static constexpr std::string_view LOAD_TIP_PREFIX = "loading_tip_";
    static constexpr std::array<std::string_view, 25> LOAD_TIP_STRINGS = {
        "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "12", "13", "14", "17",
        "18", "19", "20", "21", "22", "23", "24", "25", "26", "27", "28", "29"};

    // Waits behind the running transition, if there is one.
    static void OpenTransition(int type, Callback onIn, Callback onOut, bool showPvpLoadingTip);

    static bool isTransitioning() { return phase_ != Phase::Idle; }
    static int TransitionType() { return type_; }
    static bool showPvpLoadingTip() { return showTip_; }
    // Requests waiting for the running transition to end.
    static std::size_t waitingRequests() { return waiting_.size(); }
    // The cover has run its in callback (or there was none to run).
    static bool isCovered() { return phase_ == Phase::Covered; }

    // For the flow: when no cover screen came up for the pending request,
    // covers at once (logged); lifts such a screenless cover at once.
    static void CoverWithoutScreen();
    static void LiftWithoutScreen();

    // The screen type for templates: {"type": "ScreenTransition", "skeleton":
    // "Cover", "skeletonData": "transition", "tipBackingImage": "Tip",
    // "loader": "Loader", "tipText": "Tip/Text"}; object fields are paths
    // below the template root, "skeletonData" a skeleton of the screen's own
    // package.
    static void registerType();
    static std::string animationName(int type, std::string_view phase);
    static std::string drawTipId();

    eng::SkeletonAnimation* skeleton = nullptr;
    eng::GameObject* tipBackingImage = nullptr;
    eng::GameObject* loader = nullptr;
    eng::Label* tipText = nullptr;

    void awake() override;
    void start() override;
    void onDestroy() override;
    void Close() override;

    void ShowPvpLoadingTip();
    void RemovePvpLoadingTip();

    static void resetForTests();

private:
    enum class Phase { Idle, Requested, Covering, Covered, Uncovering };
    struct Request {
        int type;
        Callback onIn;
        Callback onOut;
        bool showTip;
    };

    // Plays a one-shot animation of the current set; `done` runs when it
    // completes (at once, and false, when it cannot be played).
    bool play(std::string_view phase, std::function<void()> done);
    void covered();
    void lifted();
    static void runIn();
    static void finishOut();
    static void start(Request request);
    static void startWaiting();

    static inline Phase phase_ = Phase::Idle;
    static inline int type_ = 1;
    static inline bool showTip_ = false;
    static inline bool screenless_ = false;
    static inline Callback onIn_;
    static inline Callback onOut_;
    static inline std::deque<Request> waiting_;
    // The cover screen alive now, and the one carrying the transition.
    static inline eng::Ref<ScreenTransition> live_;
    static inline eng::Ref<ScreenTransition> owner_;

    bool closing_ = false;
};

}  // namespace app
