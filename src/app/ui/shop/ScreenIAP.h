// The shop (IAP_MENU_OPEN / IAP_MENU_CLOSE): a tray with four tabs, sauce,
// diamonds, items (emotes) and specials, and the way to the offer wall. It
// opens on DefaultTab, which openers set before raising IAP_MENU_OPEN and
// every tab change stores; it is kept for the run, not saved.
//
// Pages: diamond packs and a day of unlimited sauce are bought through the
// app store (paid by the run-wide listener in ShopProducts, so an answer
// that comes after the shop has closed is not lost); the sauce refill goes
// through the diamond purchase prompt; emotes are bought with coins, the
// missing coins through the diamond prompt; the specials page leads to the
// daily deal. When the store needs the internet, the pages stay covered by
// the overlay until a connection check (on a worker thread) finds one.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/event.h"
#include "pw/screens/Screen.h"

namespace eng {
class GameObject;
class Image;
class Label;
class RectTransform;
}  // namespace eng

namespace app {

class ScreenIAP : public pw::Screen {
public:
    enum class TAB_TYPE : std::int32_t { Sauce = 0, Diamond = 1, Item = 2, Special = 3 };
    static constexpr int kTabs = 4;
    static constexpr float kListInset = 540;

    static inline TAB_TYPE DefaultTab = TAB_TYPE::Diamond;

    struct Tab {
        eng::Image* head = nullptr;
        eng::Image* activeImage = nullptr;
        eng::GameObject* button = nullptr;
        eng::GameObject* page = nullptr;        // carries a CanvasGroup
        eng::GameObject* scrollView = nullptr;  // its rectangle
    };
    struct ProductButton {
        std::string product;
        eng::Label* price = nullptr;
        eng::Label* amount = nullptr;  // a diamond pack's size
    };
    struct EmoteButton {
        int emote = -1;
        eng::Label* price = nullptr;
    };

    eng::GameObject* clickWall = nullptr;
    eng::GameObject* trayGO = nullptr;
    eng::GameObject* screenRect = nullptr;  // its rectangle
    eng::Label* currentTabName = nullptr;
    eng::GameObject* overlay = nullptr;
    eng::Label* dealText = nullptr;
    eng::Image* dealImage = nullptr;
    std::array<Tab, kTabs> tabs{};
    std::vector<ProductButton> products;
    std::vector<EmoteButton> emotes;

    void awake() override;
    void start() override;
    void onDestroy() override;
    void Close() override;
    void OnClickClose() override;
    void OnEventInput(pw::INPUT_TYPE type, bool down) override;

    void ToggleShowSauce() { selectTab(TAB_TYPE::Sauce); }
    void ToggleShowDiamonds() { selectTab(TAB_TYPE::Diamond); }
    void ToggleShowItems() { selectTab(TAB_TYPE::Item); }
    void ToggleShowSpecials() { selectTab(TAB_TYPE::Special); }
    void OnClickOfferWall();
    void OnClickBuyProduct(const std::string& productId);
    void OnClickRefillSauce();
    void OnClickBuyEmote(int emoteId);
    void OnClickDailyDeal();

    void toggleButtons(TAB_TYPE tab);
    void SetScreenActiveVisibilities(TAB_TYPE tab);
    void clearScreens(bool show);
    static void toggleScreen(eng::GameObject* page, bool show);
    bool pageShown(TAB_TYPE tab) const;
    bool covered() const;

    static const char* TabName(TAB_TYPE tab);      // analytics: "Sauce", "Diamonds", ...
    static const char* TabTitleKey(TAB_TYPE tab);  // "iap_sauce_title", ...

    static void registerType();
    static void resetForTests();

private:
    void selectTab(TAB_TYPE tab);
    void checkConnection();
    void refreshPrices();
    void onPurchaseAction();

    int pendingEmote_ = -1;
};

}  // namespace app
