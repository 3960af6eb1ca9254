// What a UI component implements to receive pointer presses, clicks, drags
// and the scroll wheel from the EventSystem. Handlers are found by walking up
// from the element under the pointer; the first active-and-enabled one wins.
#pragma once

#include "engine/math.h"

namespace eng {

class GameObject;

struct PointerEvent {
    Vec2 position;       // logical screen units, origin bottom-left
    Vec2 pressPosition;  // where the press began
    Vec2 delta;          // movement since the previous drag event
    float scrollDelta = 0;
    GameObject* hit = nullptr;  // the element under the pointer at the press (or scroll)
};

class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;

    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    // Down and up on this same handler, with no drag taken over by another one.
    virtual void onPointerClick(const PointerEvent&) {}

    // Drags go to the nearest handler that wants them (scroll views, sliders).
    virtual bool wantsDrag() const { return false; }
    virtual void onBeginDrag(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onEndDrag(const PointerEvent&) {}

    virtual bool wantsScroll() const { return false; }
    virtual void onScroll(const PointerEvent&) {}
};

}  // namespace eng
