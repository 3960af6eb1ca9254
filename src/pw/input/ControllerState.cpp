/*
 * Holds one clamped value per control: 1.5 is stored as 1 and -0.4 as 0, and None or an index past
 * the array reads as 0.
 */
#include "pw/input/ControllerState.h"

#include <algorithm>

namespace pw {

void ControllerState::set(ControllerControl control, float value) {
    if (control == ControllerControl::None) return;
    values_[static_cast<std::size_t>(control)] = std::clamp(value, 0.0f, 1.0f);
}

float ControllerState::value(ControllerControl control) const {
    const auto i = static_cast<std::size_t>(control);
    return control == ControllerControl::None || i >= values_.size() ? 0.0f : values_[i];
}

}  // namespace pw
