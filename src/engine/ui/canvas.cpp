/*
 * Finds which canvas governs an object and keeps root canvases fitted to the screen. Fitting is
 * tried on awake, on enable and in every update, so it first compares a recorded snapshot of the
 * screen size and the transform chain and writes only on a difference. Root status is looked up
 * afresh each time, so a nested canvas becomes a root once those above it are disabled.
 */
#include "engine/ui/canvas.h"

#include <bit>
#include <cstring>
#include <typeinfo>

#include "engine/world.h"

namespace eng {

namespace {
// Asked up the hierarchy by every canvas each frame: no list is built, and
// the type test is an exact compare (Canvas is final), not a cast that
// walks the game's deep component classes.
Canvas* enabledCanvasOn(const GameObject& g) {
    for (const auto& component : g.components()) {
        Component* any = component.get();
        if (typeid(*any) != typeid(Canvas)) continue;
        auto* c = static_cast<Canvas*>(any);
        if (!c->destroyRequested() && c->enabled()) return c;
    }
    return nullptr;
}
}  // namespace

Canvas* canvasOf(const GameObject& obj) {
    for (const GameObject* g = &obj; g; g = g->parent())
        if (Canvas* c = enabledCanvasOn(*g)) return c;
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    GameObject* p = gameObject().parent();
    return !p || !canvasOf(*p);
}

int Canvas::effectiveSortOrder() const {
    if (drawsSeparately()) return sortOrder_;
    // A canvas that does not draw separately is not a root, so it has a parent object here.
    Canvas* above = canvasOf(*gameObject().parent());
    return above ? above->effectiveSortOrder() : sortOrder_;
}

void Canvas::awake() {
    // Must come first: fitScreen does nothing without a rect transform.
    gameObject().ensureRectTransform();
    fitScreen();
}

void Canvas::fitScreen() {
    RectTransform* rt = rectTransform();
    if (!rt || !isRootCanvas()) return;
    Vec2 screen = world().drawList().screenSize;
    if (stillFitted(screen)) return;
    // The fixed size goes first because it zeroes the anchor reference that setPosition subtracts.
    // At 1920 by 1080 with a centred pivot, the position becomes 960, 540.
    rt->setFixedRootSize(screen);
    // Screen space: no rotation or scale, the rect's lower-left on the origin.
    rt->setLocalRotation(0);
    rt->setLocalScale(Vec3::one());
    Vec2 pivot = rt->pivot();
    rt->setPosition(Vec3{screen.x * pivot.x, screen.y * pivot.y, 0});
    // Recorded after the writes, so the next check compares against the fitted values.
    recordFit(screen);
}

// Walks the chain in the same order as recordFit. An empty record, as before the first fit, never
// matches.
bool Canvas::stillFitted(Vec2 screen) const {
    if (fitted_.size() < 2 || fitted_[0] != std::bit_cast<std::uint32_t>(screen.x) ||
        fitted_[1] != std::bit_cast<std::uint32_t>(screen.y))
        return false;
    std::size_t at = 2;
    std::uint32_t bits[Transform::kPlacementWords];
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const std::size_t n = t->placementBits(bits);
        if (fitted_.size() - at < n ||
            std::memcmp(fitted_.data() + at, bits, n * sizeof bits[0]) != 0)
            return false;
        at += n;
    }
    // Words left over mean the chain has become shorter since the fit.
    return at == fitted_.size();
}

void Canvas::recordFit(Vec2 screen) {
    fitted_.clear();
    fitted_.push_back(std::bit_cast<std::uint32_t>(screen.x));
    fitted_.push_back(std::bit_cast<std::uint32_t>(screen.y));
    std::uint32_t bits[Transform::kPlacementWords];
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const std::size_t n = t->placementBits(bits);
        fitted_.insert(fitted_.end(), bits, bits + n);
    }
}

}  // namespace eng
