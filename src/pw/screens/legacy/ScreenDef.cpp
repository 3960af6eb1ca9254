/*
 * Builds a screen object through a caller-supplied source, attaches it to the parent and destroys
 * it on close.
 */
#include "pw/screens/legacy/ScreenDef.h"

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace pw::Utils {

ScreenDef::ScreenDef(const std::string& asset, eng::Transform* parent, const AssetSource& source)
    : _id(asset) {
    eng::GameObject* instance = source ? source(asset) : nullptr;
    // An empty source or a null result leaves _gameObject unassigned.
    if (!instance) return;
    instance->setParent(parent ? &parent->gameObject() : nullptr, false);
    _gameObject = instance;
}

void ScreenDef::close() {
    if (eng::GameObject* go = _gameObject.get()) go->world().destroy(go);
}

}  // namespace pw::Utils
