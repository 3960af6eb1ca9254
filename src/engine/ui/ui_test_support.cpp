/*
 * Simulates left clicks by feeding the world's input and stepping it. clickPath first checks that
 * the object can be hit at its centre, logging the reason if not, then leaves the click itself to
 * clickAt, which does no checks.
 */
#include "engine/ui/ui_test_support.h"

#include <string>

#include "engine/log.h"
#include "engine/ui/event_system.h"
#include "engine/world.h"

namespace eng {

namespace {

// The result is false in every case, so a caller can log and leave in one statement.
bool refuse(std::string_view path, const std::string& why) {
    Log::warning("clickPath " + std::string(path) + ": " + why);
    return false;
}

std::string pointText(Vec2 p) {
    return "(" + std::to_string(static_cast<int>(p.x)) + ", " +
           std::to_string(static_cast<int>(p.y)) + ")";
}

}  // namespace

bool clickPath(World& world, std::string_view path, double frameSeconds) {
    if (!EventSystem::current(world)) return refuse(path, "no event system in the world");
    GameObject* obj = world.findPath(path);
    if (!obj) return refuse(path, "no such object");
    if (!obj->activeInHierarchy()) return refuse(path, "object is inactive");
    RectTransform* rt = obj->rectTransform();
    if (!rt) return refuse(path, "object has no rect transform");
    auto c = rt->worldCorners();
    // Corners 0 and 2 are diagonal opposites, so their mean is the centre even of a rotated rect.
    Vec2 centre = ((c[0] + c[2]) * 0.5f).xy();
    auto hits = EventSystem::raycast(world, centre);
    if (hits.empty()) return refuse(path, "nothing to hit at " + pointText(centre));
    GameObject* top = hits.front().object;
    // Its own children (a button's label) count as the object.
    if (top != obj && !top->transform().isChildOf(&obj->transform()))
        return refuse(path, "covered by " + top->name() + " at " + pointText(centre));
    clickAt(world, centre, frameSeconds);
    return true;
}

void clickAt(World& world, Vec2 screen, double frameSeconds) {
    Input& in = world.input();
    // Press and release each get their own input frame and step, so the world handles the press
    // before the release arrives. The move comes first, to have the pointer in place when the
    // button goes down.
    in.beginFrame();
    in.pointerMove(screen);
    in.pointerButton(MouseButton::Left, true, screen);
    world.step(frameSeconds);
    in.beginFrame();
    in.pointerButton(MouseButton::Left, false, screen);
    world.step(frameSeconds);
}

}  // namespace eng
