// The new item popup (NEW_ITEM_OPEN / NEW_ITEM_CLOSE) from the hub's
// new-item button: presents the one collection item its template names
// (kind and id) and leads to the shop's items page. An item the player
// already owns shows "Owned" and cannot be bought; a kingdom never counts
// as owned here.
#pragma once

#include "app/data/InventoryItem.h"
#include "pw/screens/Screen.h"

namespace eng {
class Button;
class GameObject;
class Label;
}  // namespace eng

namespace app {

class ScreenNewItem : public pw::Screen {
public:
    eng::GameObject* clickWall = nullptr;
    eng::GameObject* trayGO = nullptr;
    eng::GameObject* trayBottomGO = nullptr;
    eng::Button* iapButton = nullptr;
    eng::Label* buyText = nullptr;
    InventoryItemType itemType = InventoryItemType::Foodmoji;
    int itemManifestID = 0;

    void start() override;
    void Close() override;
    void OnClickClose() override;
    void OnClickBuy();
    void RefreshIAPButton();
    bool itemOwned() const;

    static void registerType();

private:
    bool closing_ = false;
};

}  // namespace app
