// The developer console's "economy" command: opens one of the economy
// screens by a short name (shop [tab], deal, newitem, daily, video,
// offerwall, quests), as the hub's buttons would; "reward <kind> <value>
// [seasoning]" queues a reward for the reveal screen and opens it.
#pragma once

namespace app {

void RegisterEconomyCommand();

}  // namespace app
