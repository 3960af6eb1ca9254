// Routes the pointer to the UI, one per world. Each update it reads the
// world's input (the left button, which is also touch 0):
//   press   the topmost element under the pointer that blocks raycasts (a
//           part a mask or scroll view clips away is not under it); the
//           first pointer handler at or above it gets onPointerDown, and its
//           selectable becomes the selection. A handler that is not
//           interactable (or sits in a non-interactable group) swallows it.
//   drag    past the threshold the nearest handler that wants drags, from
//           the pressed element up, begins a drag. If that is not the
//           pressed handler, the press is let go (onPointerUp) and no click follows.
//   release onPointerUp on the pressed handler; onPointerClick as well when the
//           pointer is still over that same handler.
//   wheel   the nearest handler that wants the wheel under the pointer.
// Whoever feeds the input calls Input::beginFrame each frame (the frame
// driver does), or a press would be seen again in the next frame.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/pointer_handler.h"

namespace eng {

class GameObject;
class Graphic;
class World;

struct UiHit {
    GameObject* object = nullptr;
    Graphic* graphic = nullptr;
};

class EventSystem : public Component {
public:
    // Ahead of game code, so a click is handled in the frame it happens.
    static constexpr int kExecutionOrder = -500;

    // The world's active event system (null if none).
    static EventSystem* current(World& world);
    // Raycast-target elements under a screen point that block raycasts, topmost first.
    static std::vector<UiHit> raycast(World& world, Vec2 screen);
    std::vector<UiHit> raycast(Vec2 screen) const { return raycast(world(), screen); }
    // The first active-and-enabled pointer handler at or above obj.
    static Component* handlerFor(GameObject* obj);

    float dragThreshold() const { return dragThreshold_; }
    void setDragThreshold(float units) { dragThreshold_ = units; }

    GameObject* selected() const { return selected_.get(); }
    void setSelected(GameObject* obj);
    GameObject* pressed() const;  // the handler's object while a press lasts
    bool dragging() const { return dragging_; }

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void press(Vec2 pos);
    void move(Vec2 pos);
    void release(Vec2 pos);
    void scroll(Vec2 pos, float delta);
    void endDrag(const PointerEvent& e);
    PointerEvent event(Vec2 pos) const;

    float dragThreshold_ = 10;
    Ref<GameObject> selected_;
    bool pressing_ = false;
    bool dragging_ = false;
    Vec2 pressPos_, lastPos_;
    Ref<GameObject> hit_;          // raw element under the press
    Ref<Component> pressHandler_;  // null when swallowed
    Ref<Component> dragHandler_;
};

}  // namespace eng
