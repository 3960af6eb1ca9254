/*
 * Nothing is cached: each call reads the groups once the control's own checks pass.
 */
#include "engine/ui/selectable.h"

#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"

namespace eng {

bool Selectable::isInteractable() const {
    return interactable_ && isActiveAndEnabled() && groupStateOf(gameObject()).interactable;
}

}  // namespace eng
