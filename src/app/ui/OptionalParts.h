// Null-safe shortcuts for the parts of a screen template that a field may
// leave out: a missing part is skipped rather than dereferenced.
#pragma once

#include "engine/game_object.h"
#include "engine/ui/graphic.h"

namespace app {

inline eng::Graphic* graphicOf(eng::GameObject* object) {
    return object ? object->getComponent<eng::Graphic>() : nullptr;
}

inline void setActive(eng::GameObject* object, bool on) {
    if (object) object->setActive(on);
}

}  // namespace app
