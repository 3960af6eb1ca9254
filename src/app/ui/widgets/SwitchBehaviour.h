// The on/off look of a toggle drawn as a switch: a frame picture and a knob
// picture for each state, and a knob that slides to the right end when on
// and the left end when off. It follows the Toggle on its own object, so a
// click (or setIsOn from code) is all a screen needs to do.
//
// Template entry:
//   {"type": "SwitchBehaviour",
//    "frameOnSprite": "widgets/switch_frame_on", "frameOffSprite": "widgets/switch_frame_off",
//    "sliderOnSprite": "widgets/switch_knob_on", "sliderOffSprite": "widgets/switch_knob_off",
//    "background": "<path to the frame Image>", "sliderGraphic": "<path to the knob Image>"}
// Left-out sprites default to the ones above; the paths are relative to the
// template's root.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace eng {
class Image;
class Toggle;
}  // namespace eng

namespace app {

class SwitchBehaviour : public eng::Component {
public:
    static constexpr eng::Vec2 kOnAnchor{0.92f, 0.5f};
    static constexpr eng::Vec2 kOffAnchor{0.08f, 0.5f};
    static constexpr float kSlideSeconds = 0.15f;

    std::string frameOnSprite = "widgets/switch_frame_on";
    std::string frameOffSprite = "widgets/switch_frame_off";
    std::string sliderOnSprite = "widgets/switch_knob_on";
    std::string sliderOffSprite = "widgets/switch_knob_off";
    eng::Image* background = nullptr;
    eng::Image* sliderGraphic = nullptr;

    void start() override;
    // A slide cut short by hiding the switch (a settings page left mid-slide)
    // would leave the knob half way: shown again, it sits at its end.
    void onEnable() override;

    // Shows the on or off look and slides the knob there, from wherever it is.
    void UpdateState(bool pOn);

    eng::Toggle* toggle() const { return toggle_.get(); }
    bool sliding() const { return sliderCoroutine_.running(); }

    static void registerType();

private:
    eng::Ref<eng::Toggle> toggle_;
    eng::RoutineHandle sliderCoroutine_;
};

}  // namespace app
