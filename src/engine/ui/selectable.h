// Base of the controls the pointer can press: buttons, toggles, sliders,
// input fields. A control that is not interactable (itself, or through a
// canvas group) still takes the press, so nothing under it reacts.
#pragma once

#include "engine/component.h"
#include "engine/ui/pointer_handler.h"

namespace eng {

class Selectable : public Component, public IPointerHandler {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    // Own flag, the canvas groups above and active-and-enabled.
    bool isInteractable() const;

    // The EventSystem's current selection moved to or away from this control.
    virtual void onSelect() {}
    virtual void onDeselect() {}

private:
    bool interactable_ = true;
};

}  // namespace eng
