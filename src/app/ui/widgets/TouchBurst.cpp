/*
 * Restarts particle effects, either one alone or all those under an object, and can first move one
 * to the pointer. The object calls go through BurstSystems, whose empty list for null makes them
 * do nothing.
 */
#include "app/ui/widgets/TouchBurst.h"

#include "engine/d2/particle_system.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace app {

eng::Vec3 TouchPointWorld(eng::World& world) {
    const eng::Vec2 pointer = world.input().mousePosition();
    return {pointer.x, pointer.y, kTouchPointDepth};
}

void PlayBurst(eng::ParticleSystem* effect) {
    if (!effect) return;
    effect->stop(true);
    effect->play();
}

void PlayAtTouchPoint(eng::ParticleSystem* effect) {
    if (!effect) return;
    effect->transform().setPosition(TouchPointWorld(effect->world()));
    PlayBurst(effect);
}

std::vector<eng::ParticleSystem*> BurstSystems(eng::GameObject* object) {
    if (!object) return {};
    return object->getComponentsInChildren<eng::ParticleSystem>(true);
}

void PlayBurstObject(eng::GameObject* object) {
    // Activated before its systems play; StopBurstObject does not undo this, so the object stays
    // active after a stop.
    if (object && !object->activeSelf()) object->setActive(true);
    for (eng::ParticleSystem* effect : BurstSystems(object))
        PlayBurst(effect);
}

void StopBurstObject(eng::GameObject* object) {
    for (eng::ParticleSystem* effect : BurstSystems(object))
        effect->stop(true);
}

}  // namespace app
