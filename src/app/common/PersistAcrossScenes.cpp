/*
 * Asks the world to keep the whole object, not this component alone.
 */
#include "app/common/PersistAcrossScenes.h"

#include "engine/game_object.h"
#include "engine/world.h"

namespace app {

void PersistAcrossScenes::awake() {
    world().dontDestroyOnLoad(&gameObject());
}

}  // namespace app
