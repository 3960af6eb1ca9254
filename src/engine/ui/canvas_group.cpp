/*
 * Climbs from an object to its root, folding each enabled group into one state; alpha 0.5 under
 * 0.5 gives 0.25.
 */
#include "engine/ui/canvas_group.h"

#include "engine/game_object.h"

namespace eng {

GroupState groupStateOf(const GameObject& obj) {
    GroupState s;
    for (const GameObject* g = &obj; g; g = g->parent()) {
        bool stop = false;
        for (CanvasGroup* cg : g->getComponents<CanvasGroup>()) {
            if (!cg->enabled()) continue;
            s.alpha *= cg->alpha();
            s.interactable = s.interactable && cg->interactable();
            s.blocksRaycasts = s.blocksRaycasts && cg->blocksRaycasts();
            stop = stop || cg->ignoreParentGroups();
        }
        // Checked after the inner loop, so other groups on the same object still count.
        if (stop) break;
    }
    return s;
}

}  // namespace eng
