/*
 * Applies a sort order from the template to a canvas the template names, which need not be on this
 * object. start reads both fields once; with no canvas bound it warns and leaves the draw order
 * alone.
 */
#include "app/ui/widgets/ParticleSortOrder.h"

#include <nlohmann/json.hpp>

#include "app/ui/TemplateRefs.h"
#include "engine/assets/component_registry.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"

namespace app {

void ParticleSortOrder::start() {
    if (!canvas) {
        eng::Log::warning("[ParticleSortOrder] '" + gameObject().name() + "' names no canvas");
        return;
    }
    canvas->setOverrideSorting(true);
    canvas->setSortOrder(overrideCanvasSortOrder);
}

void ParticleSortOrder::registerType() {
    eng::ComponentRegistry::add<ParticleSortOrder>(
        "ParticleSortOrder",
        [](ParticleSortOrder& p, const nlohmann::json& f, eng::TemplateContext& ctx) {
            // A missing key leaves the order at 0.
            p.overrideCanvasSortOrder =
                eng::jsonInt(f, "overrideCanvasSortOrder", p.overrideCanvasSortOrder);
            bindRef(ctx, f, "canvas", p.canvas);
        });
}

}  // namespace app
