/*
 * Gives the Canvas on the same object a sort order of its own, taken from the template entry.
 * awake reads orderInLayer once, so the value has to be in place by then and a later write to the
 * field does not reach the canvas.
 */
#include "app/ui/widgets/CustomSortingOrder.h"

#include <nlohmann/json.hpp>

#include "engine/assets/component_registry.h"
#include "engine/assets/template_fields.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"

namespace app {

void CustomSortingOrder::awake() {
    eng::Canvas* canvas = getComponent<eng::Canvas>();
    if (!canvas) {
        eng::Log::warning("[CustomSortingOrder] '" + gameObject().name() +
                          "' has no Canvas to sort");
        return;
    }
    canvas->setOverrideSorting(true);
    canvas->setSortOrder(orderInLayer);
}

void CustomSortingOrder::registerType() {
    eng::ComponentRegistry::add<CustomSortingOrder>(
        "CustomSortingOrder",
        [](CustomSortingOrder& c, const nlohmann::json& f, eng::TemplateContext&) {
            // The current value is the fallback, so an entry without the key keeps 0.
            c.orderInLayer = eng::jsonInt(f, "orderInLayer", c.orderInLayer);
        });
}

}  // namespace app
