// The call-to-action speech bubble that pops over a button or a reward:
// it plays its way in, idles with its text shown, and plays its way out,
// each on track 0 of the skeleton on its own object. The end of the in
// animation moves it to Idle and the end of the out animation to Hidden.
//
// A delayed entry (AnimateIn with a delay, or AnimateInDelay started by the
// caller) counts game time, so it waits for ever while the game is paused,
// and an AnimateOut does not cancel it: the bubble still comes in when the
// delay ends.
//
// Template entry (on the object with the SkeletonAnimation and SkeletonGraphic):
//   {"type": "CTABubble", "displayText": "Bubble/Text",
//    "skeletonData": "Data/UI/cta_bubble"}   // the default, from the built-in resources
#pragma once

#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace eng {
class AnimationState;
class Label;
class Skeleton;
class SkeletonAnimation;
class TrackEntry;
}  // namespace eng

namespace app {

class CTABubble : public eng::Component {
public:
    enum class CTABubbleState { Hidden = 0, In = 1, Idle = 2, Out = 3 };

    static constexpr std::string_view kAnimIn = "cta_bubble_in";
    static constexpr std::string_view kAnimIdle = "cta_bubble_idle";
    static constexpr std::string_view kAnimOut = "cta_bubble_out";
    static constexpr std::string_view kSkinPizza = "pizza";
    static constexpr std::string_view kSkinBacon = "bacon";
    static constexpr std::string_view kSkinIcecream = "icecream";
    static constexpr std::string_view kSkinSushi = "sushi";
    static constexpr std::string_view kDefaultSkeleton = "Data/UI/cta_bubble";
    static constexpr int kTrack = 0;

    // Set in the template; may be absent (the text calls then do nothing).
    eng::Label* displayText = nullptr;

    void awake() override;
    void start() override;

    void SetState(CTABubbleState pState);
    void AnimateIn(float pDelay);
    void AnimateOut() { SetState(CTABubbleState::Out); }
    bool IsShowing() const { return state_ != CTABubbleState::Hidden; }
    void SetText(const std::string& pText);
    eng::Label* DisplayText() const { return displayText; }
    CTABubbleState state() const { return state_; }

    // Waits pDelay seconds of game time, then enters In. Start it on this bubble.
    eng::Routine AnimateInDelay(float pDelay);

    static void registerType();

private:
    void onAnimationComplete(eng::TrackEntry& entry);
    void showText(bool shown);

    eng::Ref<eng::SkeletonAnimation> skeletonAnim_;
    CTABubbleState state_ = CTABubbleState::Hidden;
};

}  // namespace app
