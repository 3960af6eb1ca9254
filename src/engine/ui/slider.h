// A horizontal value control: pressing or dragging sets the value from the
// pointer's x across the slider's rect (left = min, right = max).
#pragma once

#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"

namespace eng {

class Slider : public Selectable {
public:
    Event<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setRange(float min, float max);  // the value is clamped into the new range
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool on);

    float value() const { return value_; }
    // Clamped (and rounded for whole numbers); raises onValueChanged on a change.
    void setValue(float v, bool notify = true);
    float normalizedValue() const;
    void setNormalizedValue(float t, bool notify = true);

    // An image whose fill follows the value (the bar behind the handle).
    void setFillImage(Image* img);

    void onPointerDown(const PointerEvent& e) override;
    bool wantsDrag() const override { return true; }
    void onDrag(const PointerEvent& e) override;

private:
    float constrain(float v) const;
    void setFromPointer(Vec2 screen);
    void refreshFill();

    float min_ = 0, max_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
    Ref<Image> fill_;
};

}  // namespace eng
