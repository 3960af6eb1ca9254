// The sauce bar: the player's sauce as a filled bar and a number, and a buy
// button that shows while the bar is at most half full. A change of sauce
// animates the bar over half a second (game time), the number counting one
// step a frame.
#pragma once

#include <optional>

#include "engine/curve.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/button.h"

namespace eng {
class Label;
class Image;
}  // namespace eng

namespace app {

class DisplaySauceCount : public eng::Component {
public:
    static constexpr double kAnimationSeconds = 0.5;

    // The label and bar belong to the same layout and outlive the widget;
    // the button and the easing curve may be absent.
    DisplaySauceCount(eng::Label& countText, eng::Image& fillImage,
                      eng::Button* buyButton = nullptr,
                      std::optional<eng::AnimationCurve> curve = std::nullopt)
        : countText_(&countText),
          fill_(&fillImage),
          buyButton_(buyButton),
          curve_(std::move(curve)) {}
    // Made from a screen's template: the parts are bound after the build.
    DisplaySauceCount() = default;
    void setParts(eng::Label* countText, eng::Image* fillImage, eng::Button* buyButton) {
        countText_ = countText;
        fill_ = fillImage;
        buyButton_ = buyButton;
    }
    // The template type "DisplaySauceCount" (fields sauceCountText,
    // sauceFillImage, buySauceButton).
    static void registerType();

    void awake() override;
    void start() override { UpdateFill(); }

    void UpdateFill();
    // The buy button's action: the shop opens on its sauce page.
    void OnClickBuySauce();

    bool animating() const { return animation_.running(); }
    float startingSauceCount() const { return startingSauceCount_; }

private:
    void showSettled();
    void showBuyButton(float fill);
    eng::Routine animate();

    eng::Label* countText_ = nullptr;
    eng::Image* fill_ = nullptr;
    eng::Ref<eng::Button> buyButton_;  // may go before the widget does
    std::optional<eng::AnimationCurve> curve_;
    float startingSauceCount_ = 0;
    float startSauceValue_ = 0;
    eng::RoutineHandle animation_;
};

}  // namespace app
