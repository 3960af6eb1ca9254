#include "app/avatar/PlayerSpine.h"

#include "engine/assets/component_registry.h"

namespace app {

void PlayerSpine::registerType() {
    if (!eng::ComponentRegistry::contains("PlayerSpine"))
        eng::ComponentRegistry::add<PlayerSpine>("PlayerSpine");
}

}  // namespace app
