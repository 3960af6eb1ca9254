/*
 * Tracks toggles by reference and turns the others off when one goes on. It mostly switches them
 * with Toggle::apply, which skips the group rules and so doesn't call back into the group.
 */
#include "engine/ui/toggle_group.h"

#include "engine/ui/toggle.h"

namespace eng {

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    // Callers loop over this copy, so listeners may register or unregister toggles meanwhile. A
    // toggle awaiting destruction no longer counts as a member.
    for (const Ref<Toggle>& t : toggles_)
        if (Toggle* p = t.get(); p && !p->destroyRequested()) out.push_back(p);
    return out;
}

std::vector<Toggle*> ToggleGroup::activeToggles() const {
    std::vector<Toggle*> out = toggles();
    std::erase_if(out, [](Toggle* t) { return !t->isOn(); });
    return out;
}

bool ToggleGroup::anyTogglesOn() const {
    return !activeToggles().empty();
}

void ToggleGroup::setAllTogglesOff() {
    // apply() passes by the refusal in setIsOn, so this empties a strict group too.
    for (Toggle* t : toggles())
        t->apply(false, true);
}

void ToggleGroup::ensureValidState() {
    if (allowSwitchOff_ || anyTogglesOn()) return;
    auto all = toggles();
    if (!all.empty()) all.front()->setIsOn(true);
}

void ToggleGroup::registerToggle(Toggle* t) {
    for (const Ref<Toggle>& r : toggles_)
        if (r.get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::unregisterToggle(Toggle* t) {
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::notifyToggleOn(Toggle* on, bool notify) {
    for (Toggle* t : toggles())
        if (t != on) t->apply(false, notify);
}

}  // namespace eng
