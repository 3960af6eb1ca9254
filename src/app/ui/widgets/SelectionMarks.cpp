/*
 * Shows one choice of a row through the alpha of the marks' graphics, with a per-frame routine for
 * the chosen one. Marks stay active throughout, and null entries or marks without a graphic are
 * passed over.
 */
#include "app/ui/widgets/SelectionMarks.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"

namespace app {

namespace {

eng::Graphic* markGraphic(eng::GameObject* mark) {
    return mark ? mark->getComponent<eng::Graphic>() : nullptr;
}

eng::Routine markFadeIn(eng::World& world, eng::Ref<eng::GameObject> mark) {
    float elapsed = 0;
    // Halfway, at 0.125 s, alpha is 0.5. The mark is tested again after each wait, so the fade
    // ends if it has gone.
    while (mark && elapsed < SelectionMarks::kFadeSeconds) {
        elapsed += world.time().deltaTime;
        if (eng::Graphic* g = markGraphic(mark.get()))
            g->setAlpha(std::clamp(elapsed / SelectionMarks::kFadeSeconds, 0.0f, 1.0f));
        co_await eng::nextFrame();
    }
    if (eng::Graphic* g = mark ? markGraphic(mark.get()) : nullptr) g->setAlpha(1);
}

}  // namespace

void SelectionMarks::hideAll(std::span<eng::GameObject* const> row) {
    for (eng::GameObject* mark : row) {
        if (!mark) continue;
        mark->setActive(true);
        if (eng::Graphic* g = markGraphic(mark)) g->setAlpha(0);
    }
}

void SelectionMarks::choose(eng::Component& owner, std::span<eng::GameObject* const> row,
                            int chosen) {
    // Stopped before hiding, or the old fade would raise its mark again on the next frame.
    if (fade_.running()) owner.stopRoutine(fade_);
    hideAll(row);
    if (chosen < 0 || chosen >= static_cast<int>(row.size()) || !row[chosen]) return;
    fade_ = owner.startRoutine(markFadeIn(owner.world(), eng::Ref<eng::GameObject>(row[chosen])));
}

}  // namespace app
