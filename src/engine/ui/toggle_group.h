// Keeps at most one of its toggles on (tabs, option rows). Unless switching
// off is allowed, one stays on: turning the on toggle off is refused.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace eng {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void setAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

    bool anyTogglesOn() const;
    std::vector<Toggle*> activeToggles() const;  // the ones that are on
    std::vector<Toggle*> toggles() const;
    void setAllTogglesOff();

    // With switching off refused and nothing on, the first toggle turns on.
    void start() override { ensureValidState(); }
    void ensureValidState();

    // Used by Toggle.
    void registerToggle(Toggle* t);
    void unregisterToggle(Toggle* t);
    void notifyToggleOn(Toggle* on, bool notify);

private:
    std::vector<Ref<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

}  // namespace eng
