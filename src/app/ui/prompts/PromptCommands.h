// Developer console commands for reaching the economy screens from wherever
// the game is: `flow <FLOW name>` raises any flow, and `prompt <kind>
// [kingdom] [coins]` stores a purchase request (kind as CURRENCY_TYPE name)
// and opens the diamond prompt, as a paying screen would.
#pragma once

namespace app::prompts {

void RegisterCommands();

}  // namespace app::prompts
