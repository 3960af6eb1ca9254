// Developer console commands for reaching the economy screens from wherever
// the game is: `flow <FLOW name>` raises any flow, and `prompt <kind>
// [kingdom] [coins]` stores a purchase request (kind as CURRENCY_TYPE name)
// and opens the diamond prompt, as a paying screen would.
#pragma once

namespace eng {
class World;
}

namespace app::prompts {

// For the run's world (its clock starts the idle runs); once per run.
void RegisterCommands(eng::World& world);

}  // namespace app::prompts
