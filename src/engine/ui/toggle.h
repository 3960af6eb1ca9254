// An on/off control. A click flips it (within its group's rules); the
// optional checkmark graphic is shown only while it is on.
#pragma once

#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle_group.h"

namespace eng {

class Toggle : public Selectable {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // notify=false changes the state without raising onValueChanged.
    void setIsOn(bool on, bool notify = true);

    ToggleGroup* group() const { return group_.get(); }
    void setGroup(ToggleGroup* group);

    Graphic* checkmark() const { return checkmark_.get(); }
    void setCheckmark(Graphic* g);

    void onPointerClick(const PointerEvent&) override;
    void onDestroy() override;

private:
    friend class ToggleGroup;
    void apply(bool on, bool notify);  // no group rules

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    Ref<Graphic> checkmark_;
};

}  // namespace eng
