// The full-screen cover that hides scene loads: the least the flow table
// needs until the cover screen and its animations exist. A request raises
// TRANSITION_OPEN and counts as covered at the end of the frame (the chain's
// covered callback runs then); the cover lifts when TRANSITION_CLOSE is
// performed (CloseTransition), which runs the out callback.
//
// One transition at a time. A request made while one runs is queued, not
// dropped, and starts when the running one has lifted (after its out
// callback; a request made inside that callback goes first).
// Main thread only.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>

namespace eng {
class World;
}

namespace app {

class TransitionManager {
public:
    using Callback = std::function<void()>;

    // `type` is the cover's animation set; `world` runs the end-of-frame
    // cover (none: covered at once).
    static void OpenTransition(int type, Callback onIn, Callback onOut, bool showPvpLoadingTip);
    static void OpenTransition(int type, Callback onIn, Callback onOut, bool showPvpLoadingTip,
                               eng::World* world);
    // The cover has lifted: out callback, then the next queued request.
    // Nothing when no transition runs.
    static void CloseTransition();

    static bool isTransitioning() { return transitioning_; }
    static bool isCovered() { return covered_; }
    static int TransitionType() { return type_; }
    static bool showPvpLoadingTip() { return showTip_; }
    static std::size_t queuedCount() { return queue_.size(); }

    static void resetForTests();

private:
    struct Request {
        int type;
        Callback onIn;
        Callback onOut;
        bool showTip;
        eng::World* world;
    };

    static void begin(Request request);
    static void cover(unsigned serial);

    static inline bool transitioning_ = false;
    static inline bool covered_ = false;
    static inline int type_ = 1;
    static inline bool showTip_ = false;
    static inline unsigned serial_ = 0;  // tells a stale end-of-frame cover apart
    static inline Callback onIn_;
    static inline Callback onOut_;
    static inline std::deque<Request> queue_;
};

}  // namespace app
