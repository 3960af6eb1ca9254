// The least the shell needs of the shop screen: the tab it shows when it
// opens, kept for the run (not saved). Openers set it before raising
// IAP_MENU_OPEN. The shop's tray, pages and tab buttons replace this.
#pragma once

#include <cstdint>

namespace app {

class ScreenIAP {
public:
    enum class TAB_TYPE : std::int32_t { Sauce = 0, Diamond = 1, Item = 2, Special = 3 };

    static inline TAB_TYPE DefaultTab = TAB_TYPE::Diamond;
};

}  // namespace app
