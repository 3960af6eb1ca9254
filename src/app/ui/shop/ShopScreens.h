// Registers the screen types of the shop, the special offer and new item
// popups, the daily rewards, the rewarded video, the offer wall and the
// quest log, so their templates can be opened. Safe to call again.
#pragma once

namespace app {

void registerShopScreens();

}  // namespace app
