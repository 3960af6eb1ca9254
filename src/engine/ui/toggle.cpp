/*
 * Keeps an on/off state and passes its changes to the checkmark, the listeners and the group.
 * apply() makes the bare switch, and setIsOn puts the rules of an active group in front of it.
 */
#include "engine/ui/toggle.h"

namespace eng {

void Toggle::apply(bool on, bool notify) {
    if (isOn_ == on) return;
    isOn_ = on;
    if (Graphic* g = checkmark_.get()) g->setEnabled(on);
    if (notify) onValueChanged.raise(on);
}

void Toggle::setIsOn(bool on, bool notify) {
    ToggleGroup* g = group_.get();
    if (g && g->isActiveAndEnabled()) {
        // The last one on in a strict group stays on.
        if (!on && isOn_ && !g->allowSwitchOff() && g->activeToggles().size() <= 1) return;
        if (on) {
            // This toggle goes on before the others go off, so its listeners run while the
            // previous one may still be on.
            apply(true, notify);
            g->notifyToggleOn(this, notify);
            return;
        }
    }
    apply(on, notify);
}

void Toggle::setGroup(ToggleGroup* group) {
    if (group_.get() == group) return;
    if (ToggleGroup* old = group_.get()) old->unregisterToggle(this);
    group_ = group;
    if (!group) return;
    group->registerToggle(this);
    // A toggle that joins while on wins: the members already on go off and raise their events.
    if (isOn_) group->notifyToggleOn(this, true);
}

void Toggle::setCheckmark(Graphic* g) {
    checkmark_ = g;
    if (g) g->setEnabled(isOn_);
}

void Toggle::onPointerClick(const PointerEvent&) {
    if (isInteractable()) setIsOn(!isOn_);
}

void Toggle::onDestroy() {
    if (ToggleGroup* g = group_.get()) g->unregisterToggle(this);
}

}  // namespace eng
