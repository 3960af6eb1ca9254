/*
 * Flattens the canvases and their hierarchies into one list of graphics in paint order.
 * canvasesInDrawOrder picks and sorts the canvases that draw separately, then collect() walks down
 * from each, leaving out nested ones that have their own turn.
 */
#include "engine/ui/ui_order.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"

namespace eng {

namespace {

bool startsOwnBatch(const GameObject& g) {
    // A disabled canvas starts no batch, so its graphics are painted with the canvas above.
    for (Canvas* c : g.getComponents<Canvas>())
        if (c->enabled() && c->drawsSeparately()) return true;
    return false;
}

// batchRoot is true only for the object a walk starts from; otherwise the walk would stop at its
// own canvas and gather nothing. An inactive object ends the walk for its whole subtree.
void collect(const GameObject& g, bool batchRoot, std::vector<Graphic*>& out) {
    if (!g.activeInHierarchy()) return;
    // A nested canvas with its own sort order paints in its own slot.
    if (!batchRoot && startsOwnBatch(g)) return;
    for (Graphic* gr : g.getComponents<Graphic>())
        if (gr->isActiveAndEnabled()) out.push_back(gr);
    for (Transform* child : g.transform().children())
        collect(child->gameObject(), false, out);
}

}  // namespace

std::vector<Canvas*> canvasesInDrawOrder(World& world) {
    std::vector<Canvas*> out;
    std::vector<const GameObject*> seen;
    for (Canvas* c : world.findComponents<Canvas>()) {
        // Two canvases on one object would paint it twice.
        const GameObject* g = &c->gameObject();
        // Tested before the duplicate check, so a disabled canvas can't take the place of an
        // enabled one on the same object.
        if (!c->enabled() || !c->drawsSeparately()) continue;
        if (std::find(seen.begin(), seen.end(), g) != seen.end()) continue;
        seen.push_back(g);
        out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortOrder() != b->sortOrder()) return a->sortOrder() < b->sortOrder();
        return a->creationSequence() < b->creationSequence();
    });
    return out;
}

std::vector<Graphic*> graphicsInDrawOrder(World& world) {
    std::vector<Graphic*> out;
    for (Canvas* c : canvasesInDrawOrder(world))
        collect(c->gameObject(), true, out);
    return out;
}

}  // namespace eng
