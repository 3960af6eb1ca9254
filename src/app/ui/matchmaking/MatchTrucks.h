// The trucks of the search and versus screens: a truck actor of the given
// truck, dressed in its tier and recipes and placed under its parent on
// the screen, driving. The opponent's faces the player's (mirrored) and
// drives in first, as on the hub.
#pragma once

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace app {

class TruckSpinePVP;

// A still "Picture" beside the parent hides once the actor stands.
// Null (and nothing placed) without a parent, a truck record or its actor.
TruckSpinePVP* placeMatchTruck(eng::World& world, eng::GameObject* parent, int truckId, int tier,
                               bool opponent);
// The truck of the player's current kingdom, or null without one.
TruckSpinePVP* placePlayerTruck(eng::World& world, eng::GameObject* parent);

}  // namespace app
