/*
 * Registers the TruckSpinePVP component under its own name, once however often it is called.
 */
#include "app/battle/TruckSpinePVP.h"

#include "engine/assets/component_registry.h"

namespace app {

void TruckSpinePVP::registerType() {
    if (!eng::ComponentRegistry::contains("TruckSpinePVP"))
        eng::ComponentRegistry::add<TruckSpinePVP>("TruckSpinePVP");
}

}  // namespace app
