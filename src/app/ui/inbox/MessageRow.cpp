/*
 * Tracks the pointer, slides the row aside and back, and sorts drags between the row and its list.
 * The pointer flag is refreshed each frame and read by the screen when a swipe arrives, while
 * flagPassDragUp_ is decided once per drag and then followed until the drag ends.
 */
#include "app/ui/inbox/MessageRow.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "app/ui/TemplateRefs.h"
#include "engine/assets/component_registry.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_rect.h"
#include "engine/world.h"

namespace app {

namespace {

// The point is brought into the rect's own space first, so the test holds wherever the row has
// been moved or scrolled.
bool rowHolds(const eng::RectTransform& rect, eng::Vec2 screen) {
    const eng::Vec3 local = rect.inverseTransformPoint({screen.x, screen.y, 0});
    return rect.rect().contains(local.xy());
}

}  // namespace

void MessageRow::awake() {
    // The delete control acts only once the row has been swiped aside.
    if (deleteButton) deleteButton->setInteractable(false);
}

void MessageRow::update() {
    refreshOver(world().input().mousePosition());
}

void MessageRow::refreshOver(eng::Vec2 pointer) {
    const eng::RectTransform* rect = rectTransform();
    const eng::ScrollRect* scroll = list();
    const eng::RectTransform* window = scroll ? scroll->viewport() : nullptr;
    flagOver_ = rect && rowHolds(*rect, pointer) && (!window || rowHolds(*window, pointer));
}

// The search starts at the parent, and a row without one has no list.
eng::ScrollRect* MessageRow::list() const {
    eng::GameObject* parent = gameObject().parent();
    return parent ? parent->getComponentInParent<eng::ScrollRect>() : nullptr;
}

void MessageRow::shift(float dx) {
    if (eng::RectTransform* rect = rectTransform()) {
        const eng::Vec2 at = rect->anchoredPosition();
        rect->setAnchoredPosition({at.x + dx, at.y});
    }
}

// The flag makes repeated calls harmless: each shift is relative, so a second one would move the
// row another 215 units.
void MessageRow::ShowDelete() {
    if (flagShowingDelete_) return;
    flagShowingDelete_ = true;
    shift(-kDeleteShift);
    if (deleteButton) deleteButton->setInteractable(true);
}

void MessageRow::HideDelete() {
    if (!flagShowingDelete_) return;
    flagShowingDelete_ = false;
    shift(kDeleteShift);
    if (deleteButton) deleteButton->setInteractable(false);
}

void MessageRow::onBeginDrag(const eng::PointerEvent& e) {
    // The first drag step carries the whole way from the press: its main
    // axis says whether the finger meant to scroll.
    const eng::Vec2 moved = e.position - e.pressPosition;
    // A move of 10 across and 12 down goes to the list; 12 and 12 is a tie and stays with the row.
    flagPassDragUp_ = std::fabs(moved.y) > std::fabs(moved.x);
    if (!flagPassDragUp_) return;
    if (eng::ScrollRect* scroll = list()) {
        scroll->onBeginDrag(e);
        // Passed on as a drag too, so the list does not lose the distance of this first step.
        scroll->onDrag(e);
    }
}

void MessageRow::onDrag(const eng::PointerEvent& e) {
    if (!flagPassDragUp_) return;
    if (eng::ScrollRect* scroll = list()) scroll->onDrag(e);
}

void MessageRow::onEndDrag(const eng::PointerEvent& e) {
    if (!flagPassDragUp_) return;
    flagPassDragUp_ = false;
    if (eng::ScrollRect* scroll = list()) scroll->onEndDrag(e);
}

void MessageRow::registerType() {
    eng::ComponentRegistry::add<MessageRow>(
        "MessageRow", [](MessageRow& row, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "text", row.text);
            bindRef(ctx, f, "iconButton", row.iconButton);
            // The button and the image sit on the same object, so one reference fills both.
            bindRef(ctx, f, "iconButton", row.iconImage);
            bindRef(ctx, f, "deleteButton", row.deleteButton);
        });
}

}  // namespace app
