/*
 * Turns the mouse state of each frame into calls on pointer handlers. A press raycasts and
 * remembers one handler for the press and one for dragging; moves and the release then go to
 * those, wherever the pointer is. Only the instance registered as the world's service does this.
 * Callbacks can change the remembered handlers, for instance by disabling this component, so they
 * are fetched again before use.
 */
#include "engine/ui/event_system.h"

#include <optional>

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_order.h"
#include "engine/world.h"

namespace eng {

namespace {

// Null when the component does not implement the pointer interface.
IPointerHandler* asHandler(Component* c) {
    return dynamic_cast<IPointerHandler*>(c);
}

// Searches from the object up, so a press on a label reaches the button around it. Inactive or
// disabled components are passed over.
template <class Pred>
Component* findHandler(GameObject* obj, Pred wanted) {
    for (GameObject* g = obj; g; g = g->parent())
        for (auto& c : g->components())
            if (IPointerHandler* h = asHandler(c.get()); h && c->isActiveAndEnabled() && wanted(*h))
                return c.get();
    return nullptr;
}

// Locked controls and locked groups take the pointer but do nothing with it.
bool canHandle(Component* c) {
    // A Selectable answers for itself; other handlers depend on their canvas groups alone.
    if (auto* s = dynamic_cast<Selectable*>(c)) return s->isInteractable();
    return groupStateOf(c->gameObject()).interactable;
}

// A locked handler yields null and the search does not go on to its parents, so it shields what
// lies above it in the hierarchy.
Component* usable(Component* c) {
    return c && canHandle(c) ? c : nullptr;
}

}  // namespace

EventSystem* EventSystem::current(World& world) {
    return world.service<EventSystem>();
}

// Walks the draw order backwards, so the first hit is the topmost graphic.
std::vector<UiHit> EventSystem::raycast(World& world, Vec2 screen) {
    std::vector<UiHit> hits;
    auto graphics = graphicsInDrawOrder(world);
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic* g = *it;
        if (!g->raycastTarget() || !g->containsScreenPoint(screen)) continue;
        if (!groupStateOf(g->gameObject()).blocksRaycasts) continue;
        // What a mask hides is not there to press: a list's rows scrolled
        // out of view must not take the press meant for what shows there.
        if (std::optional<Rect> clip = clipRectOf(*g); clip && !clip->contains(screen)) continue;
        hits.push_back({&g->gameObject(), g});
    }
    return hits;
}

Component* EventSystem::handlerFor(GameObject* obj) {
    return findHandler(obj, [](IPointerHandler&) { return true; });
}

GameObject* EventSystem::pressed() const {
    Component* c = pressHandler_.get();
    return c ? &c->gameObject() : nullptr;
}

void EventSystem::setSelected(GameObject* obj) {
    GameObject* old = selected_.get();
    if (old == obj) return;
    // Stored before the callbacks, so a nested call from onDeselect or onSelect compares against
    // the new selection.
    selected_ = obj;
    if (old)
        for (Selectable* s : old->getComponents<Selectable>())
            s->onDeselect();
    if (obj)
        for (Selectable* s : obj->getComponents<Selectable>())
            s->onSelect();
}

void EventSystem::onEnable() {
    if (!world().service<EventSystem>()) world().setService<EventSystem>(this);
}

// Drops a running press or drag without sending onPointerUp or onEndDrag. The selection stays.
void EventSystem::onDisable() {
    pressing_ = dragging_ = false;
    pressHandler_.reset();
    dragHandler_.reset();
    if (world().service<EventSystem>() == this) world().setService<EventSystem>(nullptr);
}

void EventSystem::update() {
    // The first one enabled serves the world; a spare takes over when it goes.
    EventSystem* cur = world().service<EventSystem>();
    if (!cur) world().setService<EventSystem>(cur = this);
    if (cur != this) return;

    const Input& in = world().input();
    Vec2 pos = in.mousePosition();
    // Press, move and release may all run in one frame, so a quick click is not lost.
    if (in.getMouseButtonDown(MouseButton::Left) && !pressing_) press(pos);
    if (pressing_) move(pos);
    // A button that is no longer held also ends the press, even if its up event was not seen in
    // this frame.
    if (pressing_ &&
        (in.getMouseButtonUp(MouseButton::Left) || !in.getMouseButton(MouseButton::Left)))
        release(pos);
    if (in.scrollDelta() != 0) scroll(pos, in.scrollDelta());
}

// The delta is measured from lastPos_, so build the event before updating that.
PointerEvent EventSystem::event(Vec2 pos) const {
    PointerEvent e;
    e.position = pos;
    e.pressPosition = pressPos_;
    e.delta = pos - lastPos_;
    e.hit = hit_.get();
    return e;
}

void EventSystem::press(Vec2 pos) {
    pressing_ = true;
    dragging_ = false;
    pressPos_ = lastPos_ = pos;
    auto hits = raycast(pos);
    GameObject* top = hits.empty() ? nullptr : hits.front().object;
    hit_ = top;
    Component* handler = top ? usable(handlerFor(top)) : nullptr;
    pressHandler_ = handler;
    // Searched separately from the press handler: with a button inside a scrolling list, the
    // button can take the press and the list the drag.
    dragHandler_ =
        top ? usable(findHandler(top, [](IPointerHandler& h) { return h.wantsDrag(); })) : nullptr;
    // Pressing empty space or a handler that is not a usable Selectable clears the selection.
    auto* sel = dynamic_cast<Selectable*>(handler);
    setSelected(sel ? &sel->gameObject() : nullptr);
    if (Component* h = pressHandler_.get()) asHandler(h)->onPointerDown(event(pos));
}

void EventSystem::move(Vec2 pos) {
    if (!dragging_) {
        Component* d = dragHandler_.get();
        // Below the threshold nothing is sent, so a slightly shaky press still counts as a click.
        if (!d || (pos - pressPos_).length() < dragThreshold_) return;
        dragging_ = true;
        // A drag taken by another handler (a list under a button) ends the press.
        Component* p = pressHandler_.get();
        if (p && p != d) {
            pressHandler_.reset();
            asHandler(p)->onPointerUp(event(pos));
        }
        if (Component* dd = dragHandler_.get()) asHandler(dd)->onBeginDrag(event(pos));
        lastPos_ = pressPos_;  // the first drag step carries the whole way from the press
    }
    if (pos == lastPos_) return;
    PointerEvent e = event(pos);
    lastPos_ = pos;
    if (Component* d = dragHandler_.get()) asHandler(d)->onDrag(e);
}

// State is copied and cleared before any callback, so handlers already see the press as over. The
// order is onEndDrag, onPointerUp, then onPointerClick.
void EventSystem::release(Vec2 pos) {
    PointerEvent e = event(pos);
    auto hits = raycast(pos);
    Component* over = hits.empty() ? nullptr : handlerFor(hits.front().object);
    Ref<Component> wasPressed = pressHandler_;
    Ref<Component> dragged = dragging_ ? dragHandler_ : Ref<Component>{};
    pressing_ = dragging_ = false;
    pressHandler_.reset();
    dragHandler_.reset();
    if (Component* d = dragged.get()) asHandler(d)->onEndDrag(e);
    if (Component* p = wasPressed.get()) asHandler(p)->onPointerUp(e);
    // A click needs the same handler under the pointer and still usable, since it may have been
    // locked during the press. A press taken over by another drag handler was reset in move and
    // cannot click.
    if (Component* p = wasPressed.get(); p && p == over && canHandle(p))
        asHandler(p)->onPointerClick(e);
}

void EventSystem::scroll(Vec2 pos, float delta) {
    auto hits = raycast(pos);
    if (hits.empty()) return;
    Component* h = usable(
        findHandler(hits.front().object, [](IPointerHandler& x) { return x.wantsScroll(); }));
    if (!h) return;
    PointerEvent e = event(pos);
    e.hit = hits.front().object;
    // The distance from lastPos_ belongs to pressing and dragging and means nothing for a scroll.
    e.delta = {};
    e.scrollDelta = delta;
    asHandler(h)->onScroll(e);
}

}  // namespace eng
