// One row of the inbox: the message text, its kind's icon and a delete
// control that sits past the list's right edge until the row is swiped
// aside. The row knows whether the pointer is over it (inside its own rect
// and inside the list's visible window, so a row scrolled out of view never
// counts) and takes the drags that start on it: a mostly vertical drag is
// handed to the list so it scrolls; a horizontal one stays with the row (the
// swipe itself arrives as an input action, see ScreenMessages).
#pragma once

#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/pointer_handler.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Label;
class ScrollRect;
}  // namespace eng

namespace app {

class MessageRow : public eng::Component, public eng::IPointerHandler {
public:
    // How far the row moves to uncover its delete control.
    static constexpr float kDeleteShift = 215.0f;

    eng::Label* text = nullptr;
    eng::Button* iconButton = nullptr;
    eng::Image* iconImage = nullptr;
    eng::Button* deleteButton = nullptr;

    void awake() override;
    void update() override;

    void ShowDelete();
    void HideDelete();
    bool FlagOver() const { return flagOver_; }
    bool FlagShowingDelete() const { return flagShowingDelete_; }
    bool FlagPassDragUp() const { return flagPassDragUp_; }

    // The pointer test of one frame; update runs it with the world's mouse.
    void refreshOver(eng::Vec2 pointer);

    bool wantsDrag() const override { return true; }
    void onBeginDrag(const eng::PointerEvent& e) override;
    void onDrag(const eng::PointerEvent& e) override;
    void onEndDrag(const eng::PointerEvent& e) override;

    static void registerType();

private:
    eng::ScrollRect* list() const;
    void shift(float dx);

    bool flagOver_ = false;
    bool flagShowingDelete_ = false;
    bool flagPassDragUp_ = false;
};

}  // namespace app
