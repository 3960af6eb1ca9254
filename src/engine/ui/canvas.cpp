#include "engine/ui/canvas.h"

#include "engine/world.h"

namespace eng {

namespace {
// Asked up the hierarchy by every canvas each frame: no list is built.
Canvas* enabledCanvasOn(const GameObject& g) {
    for (const auto& component : g.components()) {
        auto* c = dynamic_cast<Canvas*>(component.get());
        if (c && !c->destroyRequested() && c->enabled()) return c;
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
    Canvas* above = canvasOf(*gameObject().parent());
    return above ? above->effectiveSortOrder() : sortOrder_;
}

void Canvas::awake() {
    gameObject().ensureRectTransform();
    fitScreen();
}

void Canvas::fitScreen() {
    RectTransform* rt = rectTransform();
    if (!rt || !isRootCanvas()) return;
    Vec2 screen = world().drawList().screenSize;
    rt->setFixedRootSize(screen);
    // Screen space: no rotation or scale, the rect's lower-left on the origin.
    rt->setLocalRotation(0);
    rt->setLocalScale(Vec3::one());
    Vec2 pivot = rt->pivot();
    rt->setPosition(Vec3{screen.x * pivot.x, screen.y * pivot.y, 0});
}

}  // namespace eng
