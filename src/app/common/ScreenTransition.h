// The full-screen animated cover that hides scene loads and large flow
// changes. The world's TransitionQueue raises TRANSITION_OPEN (the flow
// opens this screen); the cover plays "transition_<set>_in", then runs the
// in callback and loops "transition_<set>_idle", showing a random loading
// tip when asked. TRANSITION_CLOSE closes the screen:
// "transition_<set>_out" plays, then the transition ends, the out callback
// runs and the screen goes. Input is off from the cover's first frame until
// it is destroyed. The screen leaves the hub's swipe switch alone (it skips
// the base creation step).
//
// Closed before its in-animation completed, the cover still runs the in
// callback first, so that the chain waiting behind it is not lost. A cover
// that has no animation of its set (or no skeleton) logs it and counts that
// animation as done at once. A cover destroyed before its out-animation
// ended ends the transition without running its callbacks. Without a queue
// in its world the cover only plays and goes.
// Main thread only.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/common/TransitionQueue.h"
#include "engine/object.h"
#include "pw/input/InputHold.h"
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
    using Callback = TransitionQueue::Callback;

    static constexpr const char* kTypeName = "ScreenTransition";
    static constexpr std::string_view LOAD_TIP_PREFIX = "loading_tip_";
    static constexpr std::array<std::string_view, 25> LOAD_TIP_STRINGS = {
        "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "12", "13", "14", "17",
        "18", "19", "20", "21", "22", "23", "24", "25", "26", "27", "28", "29"};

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

private:
    // Plays a one-shot animation of the current set; `done` runs when it
    // completes (at once, and false, when it cannot be played).
    bool play(std::string_view phase, std::function<void()> done);
    void covered();
    void lifted();
    int coverType() const;
    bool carries() const;  // this cover carries the queue's transition

    eng::Ref<TransitionQueue> queue_;
    pw::InputHold inputHold_;
    bool closing_ = false;
};

}  // namespace app
