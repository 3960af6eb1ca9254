/*
 * Holds a number within a range and sets it from code or from the pointer. Changes pass through
 * setValue, which constrains the number, updates the fill image and raises the event if asked to.
 * The range and whole-number setters send the current value through it again.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/game_object.h"

namespace eng {

float Slider::constrain(float v) const {
    // NaN would slip through std::clamp, as its comparisons are all false. Positive infinity also
    // becomes the minimum, not the maximum.
    if (!std::isfinite(v)) v = min_;
    v = std::clamp(v, min_, max_);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::setRange(float min, float max) {
    if (max < min) std::swap(min, max);
    min_ = min;
    max_ = max;
    setValue(value_);
}

void Slider::setWholeNumbers(bool on) {
    wholeNumbers_ = on;
    setValue(value_);
}

void Slider::setValue(float v, bool notify) {
    v = constrain(v);
    if (v == value_) return;
    value_ = v;
    refreshFill();
    if (notify) onValueChanged.raise(value_);
}

float Slider::normalizedValue() const {
    return inverseLerp(min_, max_, value_);
}

void Slider::setNormalizedValue(float t, bool notify) {
    // In a range of 10 to 50, t = 0.25 gives 20; t is clamped first, so 1.5 gives 50.
    setValue(lerpUnclampedf(min_, max_, clamp01(t)), notify);
}

void Slider::setFillImage(Image* img) {
    fill_ = img;
    if (img) img->setType(Image::Type::Filled);
    refreshFill();
}

void Slider::refreshFill() {
    if (Image* img = fill_.get()) img->setFillAmount(normalizedValue());
}

void Slider::setFromPointer(Vec2 screen) {
    const RectTransform* rt = rectTransform();
    if (!rt || !isInteractable()) return;
    // Local x keeps a rotated or scaled slider honest.
    Rect r = rt->rect();
    Vec3 local = rt->inverseTransformPoint(Vec3{screen.x, screen.y, 0});
    // In a rect from x = -100 to 100, a local x of 50 gives 0.75.
    setNormalizedValue(inverseLerp(r.x, r.xMax(), local.x));
}

void Slider::onPointerDown(const PointerEvent& e) {
    setFromPointer(e.position);
}
void Slider::onDrag(const PointerEvent& e) {
    setFromPointer(e.position);
}

}  // namespace eng
