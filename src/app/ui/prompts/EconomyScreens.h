// Registers the screen types of the currency bar, the purchase and
// in-level prompts, the quick-buy popup, the item, collection and leave
// prompts and the reward reveal, so their templates can be built.
#pragma once

namespace app {

void registerEconomyScreens();

}  // namespace app
