// The pieces of a campaign level's objectives row, laid on the match
// canvas: a strip along the top under the menu button, the counters (a
// food or block icon over the count, a tick when met, sparks on every
// update) and the customers' speech bubbles with the foods they want.
#pragma once

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace app {

class SinglePlayerObjectivesUI;

// The strip the counters sit on, with the pieces handed to the panel.
eng::GameObject* BuildObjectivesHud(eng::World& world, eng::GameObject* matchCanvas,
                                    SinglePlayerObjectivesUI& objectives);

}  // namespace app
