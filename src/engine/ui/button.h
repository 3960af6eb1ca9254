// A pressable control: onClick after a press and release on it.
#pragma once

#include "engine/event.h"
#include "engine/ui/selectable.h"

namespace eng {

class Button : public Selectable {
public:
    Event<> onClick;

    void onPointerClick(const PointerEvent&) override {
        if (isInteractable()) onClick.raise();
    }
};

}  // namespace eng
