/*
 * Keeps one selection as a world service: Of finds or makes it, awake registers one that arrives
 * otherwise, and onDestroy withdraws it.
 */
#include "app/ui/collection/CollectionSelection.h"

#include "engine/game_object.h"
#include "engine/world.h"

namespace app {

CollectionSelection& CollectionSelection::Of(eng::World& world) {
    if (CollectionSelection* held = world.service<CollectionSelection>()) return *held;
    eng::GameObject* object = world.createObject("CollectionSelection");
    world.dontDestroyOnLoad(object);
    auto* made = object->addComponent<CollectionSelection>();
    world.setService<CollectionSelection>(made);
    return *made;
}

void CollectionSelection::awake() {
    if (!world().service<CollectionSelection>()) world().setService<CollectionSelection>(this);
}

void CollectionSelection::onDestroy() {
    // Only the registered instance clears the service, so destroying a spare one leaves the other
    // in place.
    if (world().service<CollectionSelection>() == this)
        world().setService<CollectionSelection>(nullptr);
}

}  // namespace app
