// Particle bursts of the screens: an effect object's particle systems
// restarted together, and an effect played where the player touched.
//
// The touch point is the pointer's screen point taken into the world at
// depth 10 by the main camera; the interface is drawn one screen unit to one
// world unit, so only the depth is added. The end screens' confetti and the
// collection's purchase bursts use it.
#pragma once

#include <vector>

#include "engine/math.h"

namespace eng {
class GameObject;
class ParticleSystem;
class World;
}  // namespace eng

namespace app {

inline constexpr float kTouchPointDepth = 10;

eng::Vec3 TouchPointWorld(eng::World& world);
// Stops the effect, drops its live particles and plays it from the start.
void PlayBurst(eng::ParticleSystem* effect);
// Moves the effect to the touch point and plays it.
void PlayAtTouchPoint(eng::ParticleSystem* effect);
// Every particle system of the object and under it, in child order (the
// object's own first); none for a null object.
std::vector<eng::ParticleSystem*> BurstSystems(eng::GameObject* object);
void PlayBurstObject(eng::GameObject* object);
void StopBurstObject(eng::GameObject* object);

}  // namespace app
