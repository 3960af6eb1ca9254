// The collection screen (UPGRADE_OPEN / UPGRADE_CLOSE): a tray of four
// tabs (trucks, recipes, outfits, emotes) with every collectible of the kind
// as a grid of cells, six to a page, paged sideways; above it the top area
// shows the current kingdom's truck with its recipe slots and the worn
// outfit. A cell opens the item's detail screen; its buttons buy, hand an
// owned truck or recipe to the detail screen, or put an outfit on.
//
// Purchases: a buy with enough coins (diamonds for outfits) completes at
// once; coins short ask the diamond prompt for the rest, and its purchase
// action completes the buy of the item chosen here. Only an action for
// coins is ours: the hub's idle-run and match purchases raise the same
// action and must not buy or level anything here.
//
// The cells are built once when the screen opens; tabs only show and hide
// them and paging slides one strip. Ownership and level changes from any
// screen redraw the cell of that item (an item with no cell is ignored).
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/data/InventoryItem.h"
#include "pw/screens/Screen.h"

namespace eng {
class Button;
class CanvasGroup;
class GameObject;
class ParticleSystem;
class Image;
class SkeletonData;
struct Template;
}  // namespace eng

namespace app {

class CollectionSelection;
class InventoryButton;

class ScreenUpgradeBase : public pw::Screen {
public:
    enum class TAB_TYPE { Truck = 0, Recipe = 1, Outfit = 2, Foodmoji = 3 };
    static constexpr int kTabs = 4;
    static constexpr int kRecipeSlots = 3;
    static constexpr float kPageAnimDuration = 0.2f;
    static constexpr float kTopAreaDelay = 0.15f;

    struct Tab {
        eng::GameObject* tabImage = nullptr;
        eng::GameObject* activeImage = nullptr;
        eng::GameObject* tabButton = nullptr;
        eng::CanvasGroup* strip = nullptr;
        eng::GameObject* notifyIcon = nullptr;
        eng::GameObject* upgradeIcon = nullptr;
        std::map<int, InventoryButton*> cells;
        int pages = 0;
    };

    eng::Image* clickWall = nullptr;
    eng::GameObject* trayGO = nullptr;
    eng::GameObject* equippedItemsContainer = nullptr;
    eng::GameObject* screenRect = nullptr;
    std::array<eng::Image*, kRecipeSlots> recipeFrames{};
    std::array<eng::Image*, kRecipeSlots> recipeImages{};
    std::array<eng::GameObject*, kRecipeSlots> recipeLockImages{};
    eng::Image* equippedTruckImage = nullptr;
    eng::Image* equippedOutfitImage = nullptr;
    std::string tier1FrameSprite, tier2FrameSprite, tier3FrameSprite, emptyFrameSprite;
    std::array<Tab, kTabs> tabs;
    eng::GameObject* pageDotsCont = nullptr;
    std::vector<eng::Image*> pageDots;
    std::string pageDotActiveSprite, pageDotUnactiveSprite;
    std::string cellTemplate;       // the cell's template in this screen's package
    std::string lockRig, burstRig;  // the cells' unlock and level-up rigs
    // Played where the player touched when a purchase is paid.
    eng::ParticleSystem* coinsParticleSystem = nullptr;
    eng::ParticleSystem* diamondsParticleSystem = nullptr;

    void awake() override;
    void start() override;
    void onDestroy() override;
    void update() override;
    void Close() override;
    void OnClickClose() override;
    void OnEventInput(pw::INPUT_TYPE type, bool down) override;

    void TruckSelect();
    void RecipeSelect();
    void OutfitSelect();
    void FoodmojisSelect();
    void TryPageRight();
    void TryPageLeft();

    void HandleClick(InventoryItemType type, int id);
    void HandleBuyClick(InventoryItemType type, int id);
    void HandleEquipClick(InventoryItemType type, int id);
    void purchaseAction();

    TAB_TYPE activeTab() const { return activeTab_; }
    int currentPageNum() const { return currentPageNum_; }
    bool flagSubMenuOpen() const { return flagSubMenuOpen_; }
    bool pageIsTweening() const { return pageIsTweening_; }
    const Tab& tab(TAB_TYPE t) const { return tabs[static_cast<std::size_t>(t)]; }
    InventoryButton* cell(InventoryItemType type, int id) const;

    static void registerType();

private:
    friend struct ScreenUpgradeBaseWiring;

    CollectionSelection& selection() const;
    Tab& tabOf(TAB_TYPE t) { return tabs[static_cast<std::size_t>(t)]; }
    bool inputBlocked() const;
    void populateScreens();
    void makeCell(InventoryItemType type, int id, int index, Tab& tab);
    void wireCell(InventoryButton& cell);
    void SetButtonItemImage(InventoryButton& cell);
    void SetScreenActiveVisibilities(TAB_TYPE tab, bool resetPages);
    void selectTab(TAB_TYPE tab, InventoryItemType type, const char* logName);
    void logTab(const char* name) const;
    void startPageSlide(int direction);
    void updatePageDots();
    void updateTopArea();
    void updateTabIcons();
    void refreshEquipButton(InventoryItemType type, int id);
    void onOwnedChanged(InventoryItemType type, int id);
    void onLevelChanged(InventoryItemType type, int id);
    void OnSecondaryScreenClosed();
    void OnComparisonScreenClosed();
    const eng::Template* loadCellTemplate();

    TAB_TYPE activeTab_ = TAB_TYPE::Truck;
    bool flagSubMenuOpen_ = false;
    bool pageIsTweening_ = false;
    bool closing_ = false;
    int currentPageNum_ = 0;
    int slideDirection_ = 0;
    float slideElapsed_ = 0;
    float slideStartX_ = 0;
    float topAreaDelay_ = 0;
    std::shared_ptr<const eng::Template> cellTemplate_;
    std::shared_ptr<const eng::SkeletonData> lockRig_, burstRig_;
};

}  // namespace app
