/*
 * Runs the shop screen: tabbed pages of store products and emotes, with ways to the offer wall,
 * the daily deal and the diamond prompt. registerType ties the template's objects and clicks to
 * the fields, awake attaches the purchase event and store fulfilment, and start brings the tray
 * in, checks the connection and fills tabs and prices. Store products are only started here, with
 * fulfilPurchases called beforehand. An emote the coins cannot cover waits in pendingEmote_ while
 * the prompt gets its currency and shortfall through pw::Cloud, and onPurchaseAction completes it.
 */
#include "app/ui/shop/ScreenIAP.h"

#include <any>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/common/ScreenAssets.h"
#include "app/common/TransitionManager.h"
#include "app/data/CURRENCY_TYPE.h"
#include "app/data/Database.h"
#include "app/data/FoodmojiData.h"
#include "app/data/save/FoodmojiSaveData.h"
#include "app/data/save/PlayerData.h"
#include "app/ui/HubPopups.h"
#include "app/ui/TemplateRefs.h"
#include "app/ui/ads/AdServices.h"
#include "app/ui/shop/ShopProducts.h"
#include "app/ui/shop/SpecialDeals.h"
#include "app/ui/shop/TrayMotion.h"
#include "engine/assets/template_fields.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "platform/ads/Advertising.h"
#include "platform/http/HttpClient.h"
#include "platform/store/PurchaseStore.h"
#include "pw/cloud/Cloud.h"
#include "pw/net/InternetCheck.h"
#include "pw/screens/ScreenManager.h"
#include "pw/screens/ScreenTemplate.h"
#include "pw/sound/SoundManager.h"
#include "pw/sound/SoundManifest.h"

namespace app {

namespace {

// The words that registerType builds template field names from. The order must match the TAB_TYPE
// values, because the same index is cast to a tab there.
constexpr const char* kTabWords[ScreenIAP::kTabs] = {"Sauce", "Diamond", "Item", "Special"};

void playPageForward(pw::SoundManifest* sounds) {
    if (pw::SoundManifest* manifest = sounds)
        if (manifest->sfxUIPageForward)
            pw::SoundManager::sfxController().Play(manifest->sfxUIPageForward);
}

void playBuy(pw::SoundManifest* sounds) {
    if (pw::SoundManifest* manifest = sounds)
        if (manifest->sfxUIBuy) pw::SoundManager::sfxController().Play(manifest->sfxUIBuy);
}

int tabIndex(ScreenIAP::TAB_TYPE tab) {
    return static_cast<int>(tab);
}

}  // namespace

// The tab words used in the reports, which differ from the template's words: "Diamonds" here,
// "Diamond" in kTabWords. A value outside the enum gives an empty string.
const char* ScreenIAP::TabName(TAB_TYPE tab) {
    switch (tab) {
        case TAB_TYPE::Sauce:
            return "Sauce";
        case TAB_TYPE::Diamond:
            return "Diamonds";
        case TAB_TYPE::Item:
            return "Items";
        case TAB_TYPE::Special:
            return "Specials";
    }
    return "";
}

const char* ScreenIAP::TabTitleKey(TAB_TYPE tab) {
    switch (tab) {
        case TAB_TYPE::Sauce:
            return "iap_sauce_title";
        case TAB_TYPE::Diamond:
            return "iap_diamonds_title";
        case TAB_TYPE::Item:
            return "iap_items_title";
        case TAB_TYPE::Special:
            return "iap_specials_title";
    }
    return "";
}

void ScreenIAP::awake() {
    pw::Screen::awake();
    subscribe(ConstantsEvent::eventPurchaseAction, [this] { onPurchaseAction(); });
    // Called on waking and again before each store purchase, so it has run before purchase() does.
    if (auto* store = world().service<platform::PurchaseStore>()) fulfilPurchases(world(), *store);
}

void ScreenIAP::start() {
    pw::Screen::start();
    trayIn(world().service<TransitionManager>(), clickWall, trayGO, TrayMove::SlideFromBelow);
    checkConnection();
    // DefaultTab is the tab shown last or one preset from outside, as the economy console command
    // does.
    toggleButtons(DefaultTab);
    if (platform::Advertising* ads = advertisingOf(world())) ads->getOfferwallCredits();
    const eng::RectTransform* own = screenRect ? screenRect->rectTransform() : nullptr;
    // Without a screen rectangle the height is 0, and the clamp below then gives the lists a
    // height of 0 instead of a negative one.
    const float height = own ? own->rect().height : 0;
    for (Tab& tab : tabs) {
        eng::RectTransform* list = tab.scrollView ? tab.scrollView->rectTransform() : nullptr;
        if (!list) continue;
        // Pins the list to the bottom edge at its parent's full width. As the vertical anchors
        // coincide, the size delta's y is the height itself: the screen's height less kListInset.
        list->setAnchors({0, 0}, {1, 0});
        list->setPivot({0.5f, 0});
        list->setAnchoredPosition({0, 0});
        list->setSizeDelta({0, std::max(0.0f, height - kListInset)});
    }
    refreshPrices();
    const SpecialDeal& deal = TodaysDeal();
    if (dealText) dealText->setText(I18n::GetString(deal.descriptionKey));
    if (dealImage) dealImage->setSprite(std::string(deal.sprite));
}

// Decides when the overlay over the pages goes away. Without a store it stays, with a store that
// works offline it goes at once, and otherwise it waits for a positive answer from the connection
// check.
void ScreenIAP::checkConnection() {
    auto* store = world().service<platform::PurchaseStore>();
    if (!store) {
        eng::Log::error("[ScreenIAP] No app store: the shop's pages stay covered");
        return;
    }
    if (!store->needsInternet()) {
        if (overlay) world().destroy(overlay);
        // Cleared along with the destruction, since covered() follows this pointer.
        overlay = nullptr;
        return;
    }
    auto* http = world().service<platform::HttpClient>();
    auto* check = gameObject().addComponent<pw::InternetCheck>();
    // The client belongs to the world's services, so the shared pointer gets a deleter that does
    // nothing; a normal one would delete the service when the last copy went.
    if (http) check->configure(std::shared_ptr<platform::HttpClient>(http, [](auto*) {}));
    // The answer may come after the screen is gone, so the callback holds a Ref and tests it
    // instead of capturing this.
    eng::Ref<ScreenIAP> self(this);
    check->ValidInternetConnection([self](bool connected) {
        ScreenIAP* screen = self.get();
        // A negative answer leaves the overlay in place, and with it the block on store purchases.
        if (!screen || !connected) return;
        if (screen->overlay) screen->world().destroy(screen->overlay);
        screen->overlay = nullptr;
    });
}

// OnClickBuyProduct asks this before a purchase. An overlay that is present but inactive, itself
// or through a parent, does not count as covering.
bool ScreenIAP::covered() const {
    return overlay && overlay->activeInHierarchy();
}

// Fills the price labels of products and emotes. It runs again after each emote purchase, so that
// the bought one changes from its cost to the owned text.
void ScreenIAP::refreshPrices() {
    auto* store = world().service<platform::PurchaseStore>();
    for (const ProductButton& button : products) {
        const ShopProduct* product = FindShopProduct(button.product);
        if (button.amount && product && product->kind == ProductKind::Diamonds)
            button.amount->setText(I18n::GetStringFormat("iap_diamonds_pack", product->amount));
        if (!button.price) continue;
        // The store's localized price comes first and the product table's price fills in when that
        // is empty. A product known to neither shows an empty label.
        std::string price = store ? store->localizedPrice(button.product) : std::string();
        if (price.empty() && product) price = product->price;
        button.price->setText(price);
    }
    for (const EmoteButton& button : emotes) {
        if (!button.price) continue;
        const FoodmojiData* emote = Database::Foodmojis().get(button.emote);
        // An emote without save data shows its base cost like an unowned one; an unknown emote id
        // shows nothing.
        const FoodmojiSaveData* save = emote ? emote->SaveData() : nullptr;
        if (save && save->Owned())
            button.price->setText(I18n::GetString("iap_owned"));
        else
            button.price->setText(emote ? std::to_string(emote->BaseCost()) : std::string());
    }
}

// The path of a player's tap: report, sound, then switch. start() calls toggleButtons directly, so
// opening the shop is neither reported nor heard as a tab choice.
void ScreenIAP::selectTab(TAB_TYPE tab) {
    ConstantsApp::LogAnalyticsEvent("shop_screen", "TabSelected",
                                    {platform::AnalyticsParameter::text("tab_name", TabName(tab))});
    // The Diamond tab, for example, is reported as "tab_iap_Diamonds".
    ConstantsApp::SendAttributionEvent("af_content_view",
                                       {{"af_content_id", std::string("tab_iap_") + TabName(tab)}});
    playPageForward(world().service<pw::SoundManifest>());
    toggleButtons(tab);
}

void ScreenIAP::toggleButtons(TAB_TYPE tab) {
    SetScreenActiveVisibilities(tab);
    // DefaultTab is shared by all instances, so the next shop opens on the tab shown last.
    DefaultTab = tab;
}

void ScreenIAP::SetScreenActiveVisibilities(TAB_TYPE tab) {
    // Everything is reset first and one tab raised afterwards, so no record of the previous tab is
    // needed. A tab out of range stops after the reset, with all pages hidden.
    clearScreens(false);
    const int i = tabIndex(tab);
    if (i < 0 || i >= kTabs) return;
    Tab& shown = tabs[static_cast<std::size_t>(i)];
    if (shown.head) shown.head->setEnabled(true);
    if (shown.activeImage) shown.activeImage->setEnabled(true);
    // The shown tab's button is switched off so that it cannot be tapped again; clearScreens
    // switches it back on at the next change.
    if (shown.button) shown.button->setActive(false);
    toggleScreen(shown.page, true);
    // Later siblings draw over earlier ones, so this puts the chosen head in front of its
    // neighbours.
    if (shown.head) shown.head->transform().setAsLastSibling();
    if (currentTabName) currentTabName->setText(I18n::GetString(TabTitleKey(tab)));
}

// The argument affects the pages only. Heads and active images are switched off and buttons on,
// whatever its value.
void ScreenIAP::clearScreens(bool show) {
    for (Tab& tab : tabs) {
        if (tab.head) tab.head->setEnabled(false);
        if (tab.activeImage) tab.activeImage->setEnabled(false);
        if (tab.button) tab.button->setActive(true);
        toggleScreen(tab.page, show);
    }
}

// Hides a page through its CanvasGroup and leaves the object active. Alpha alone would not do, as
// an invisible page would still catch touches. A page without a group is left as it is.
void ScreenIAP::toggleScreen(eng::GameObject* page, bool show) {
    eng::CanvasGroup* group = page ? page->getComponent<eng::CanvasGroup>() : nullptr;
    if (!group) return;
    group->setAlpha(show ? 1.0f : 0.0f);
    group->setInteractable(show);
    group->setBlocksRaycasts(show);
}

// Reads back what toggleScreen set: a page counts as shown when it is both visible and
// interactable, and one without a CanvasGroup never does.
bool ScreenIAP::pageShown(TAB_TYPE tab) const {
    const int i = tabIndex(tab);
    if (i < 0 || i >= kTabs) return false;
    const eng::GameObject* page = tabs[static_cast<std::size_t>(i)].page;
    const eng::CanvasGroup* group = page ? page->getComponent<eng::CanvasGroup>() : nullptr;
    return group && group->alpha() > 0 && group->interactable();
}

void ScreenIAP::OnClickOfferWall() {
    PlayButtonClickSFX();
    ConstantsEvent::dispatchFlow(FLOW::OFFER_WALL_OPEN);
    const platform::Advertising* ads = advertisingOf(world());
    // The open is reported even without an advertising service, with an empty service name.
    ConstantsApp::LogAnalyticsEvent(
        "plugin", "OfferWallOpen",
        {platform::AnalyticsParameter::text("from_game_location", "iap"),
         platform::AnalyticsParameter::text("service", ads ? ads->serviceName() : "")});
}

void ScreenIAP::OnClickBuyProduct(const std::string& productId) {
    if (covered()) return;
    auto* store = world().service<platform::PurchaseStore>();
    // The id comes from the template, so one that the product table lacks is refused before the
    // store hears of it.
    if (!store || !FindShopProduct(productId)) {
        eng::Log::error("[ScreenIAP] Cannot buy \"" + productId + "\"");
        return;
    }
    PlayButtonClickSFX();
    fulfilPurchases(world(), *store);
    // No result is read here, which is why the event below reports a started purchase and not a
    // completed one.
    store->purchase(productId);
    ConstantsApp::LogAnalyticsEvent("iap", "PurchaseStarted",
                                    {platform::AnalyticsParameter::text("product_id", productId)});
}

void ScreenIAP::OnClickRefillSauce() {
    PlayButtonClickSFX();
    // Set before the dispatch, so the prompt finds the currency when the flow opens it.
    pw::Cloud::set("currency_type", std::any(CURRENCY_TYPE::SAUCE));
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_PURCHASE_WITH_DIAMONDS_OPEN);
}

// Buys at once when the coins suffice, and otherwise records the emote and opens the diamond
// prompt. With 500 coins and a cost of 300, 200 coins remain and the emote is owned.
void ScreenIAP::OnClickBuyEmote(int emoteId) {
    const FoodmojiData* emote = Database::Foodmojis().get(emoteId);
    FoodmojiSaveData* save = emote ? emote->SaveData() : nullptr;
    Save::PlayerData* player = Database::PlayerData();
    if (!emote || !save || !player) {
        eng::Log::error("[ScreenIAP] No emote " + std::to_string(emoteId) + " to buy");
        return;
    }
    // A tap on an owned emote ends here, so it is never charged twice.
    if (save->Owned()) return;
    PlayButtonClickSFX();
    const int cost = std::max(0, emote->BaseCost());
    if (player->Coins() >= cost) {
        player->setCoins(player->Coins() - cost);
        save->setOwned(true);
        // Saved after both the coins and the ownership have changed, so that one save holds the
        // two together.
        if (Database* database = world().service<Database>()) database->Save(false);
        playBuy(world().service<pw::SoundManifest>());
        refreshPrices();
        return;
    }
    // The missing coins through the diamond prompt; its purchase action
    // completes the buy.
    pendingEmote_ = emoteId;
    pw::Cloud::set("currency_type", std::any(CURRENCY_TYPE::COIN));
    // Coins are below the cost on this path, so the shortfall is above zero: a cost of 300 with
    // 120 coins asks for 180.
    pw::Cloud::set("int_remaining_coins_needed", static_cast<std::int32_t>(cost - player->Coins()));
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_PURCHASE_WITH_DIAMONDS_OPEN);
}

// Completes the emote that OnClickBuyEmote left waiting. The event is not specific to emotes, so a
// negative pendingEmote_ or a currency other than COIN makes it return. With 120 coins and a cost
// of 300 the subtraction gives -180, which is clamped to 0 coins, and the emote becomes owned.
void ScreenIAP::onPurchaseAction() {
    if (pendingEmote_ < 0) return;
    const auto type = pw::Cloud::getObject<CURRENCY_TYPE>("currency_type");
    if (!type || *type != CURRENCY_TYPE::COIN) return;
    // Taken and cleared in one step before the checks, so a second event cannot buy the same emote
    // again.
    const int id = std::exchange(pendingEmote_, -1);
    const FoodmojiData* emote = Database::Foodmojis().get(id);
    FoodmojiSaveData* save = emote ? emote->SaveData() : nullptr;
    Save::PlayerData* player = Database::PlayerData();
    if (!emote || !save || !player || save->Owned()) return;
    // The diamonds paid for what the coins lacked; the coins pay the rest.
    player->setCoins(std::max(0, player->Coins() - std::max(0, emote->BaseCost())));
    save->setOwned(true);
    if (Database* database = world().service<Database>()) database->Save(false);
    playBuy(world().service<pw::SoundManifest>());
    refreshPrices();
}

void ScreenIAP::OnClickDailyDeal() {
    PlayButtonClickSFX();
    ConstantsEvent::dispatchFlow(FLOW::SPECIAL_OFFER_OPEN);
}

void ScreenIAP::OnEventInput(pw::INPUT_TYPE type, bool down) {
    // Reacts to the press and not the release, so one use of the key asks for one close.
    if (down && type == pw::INPUT_TYPE::UI_ESC) OnClickClose();
}

void ScreenIAP::OnClickClose() {
    pw::Screen::OnClickClose();
    ConstantsEvent::dispatchFlow(FLOW::IAP_MENU_CLOSE);
}

// Slides the tray out and leaves the real closing to a callback. That callback holds a Ref,
// because the screen may be gone by the time it runs.
void ScreenIAP::Close() {
    eng::Ref<ScreenIAP> self(this);
    auto done = [self] {
        // The qualified name calls the base class's Close; a plain call would enter this override
        // again and restart the motion.
        if (ScreenIAP* screen = self.get()) screen->pw::Screen::Close();
    };
    // With the avatar screen open the slide is skipped and the base Close runs at once.
    if (pw::Screens::ScreenManager::IsScreenOpen(
            ScreenAssets::defaultDescriptor(ScreenKey::AvatarCustomizeScreen).ScreenID()))
        done();
    else
        trayOut(world().service<TransitionManager>(), clickWall, trayGO, TrayMove::SlideFromBelow,
                done);
    // Raised in both cases straight after the branch, without waiting for the callback given to
    // trayOut.
    HubPopups::MoveToNextFlow.raise();
}

void ScreenIAP::onDestroy() {
    pw::Screen::onDestroy();
}

// Registers the type with a function that fills an instance from the template's fields. Each
// instance gets its own bindings and click handlers.
void ScreenIAP::registerType() {
    pw::ScreenTypes::add<ScreenIAP>(
        "ScreenIAP", [](ScreenIAP& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "clickWall", s.clickWall);
            bindRef(ctx, f, "tray", s.trayGO);
            bindRef(ctx, f, "screenRect", s.screenRect);
            bindRef(ctx, f, "currentTabName", s.currentTabName);
            bindRef(ctx, f, "overlay", s.overlay);
            bindRef(ctx, f, "dealText", s.dealText);
            bindRef(ctx, f, "dealImage", s.dealImage);
            ScreenIAP* self = &s;
            for (int i = 0; i < kTabs; ++i) {
                // Index 1 gives "Diamond" and so the fields "tabDiamond", "tabDiamondActiveImage",
                // "tabDiamondButton", "screenDiamond" and "screenDiamondScrollView".
                const std::string word = kTabWords[i];
                Tab& tab = s.tabs[static_cast<std::size_t>(i)];
                bindRef(ctx, f, "tab" + word, tab.head);
                bindRef(ctx, f, "tab" + word + "ActiveImage", tab.activeImage);
                bindRef(ctx, f, "tab" + word + "Button", tab.button);
                bindRef(ctx, f, "screen" + word, tab.page);
                bindRef(ctx, f, "screen" + word + "ScrollView", tab.scrollView);
                const auto type = static_cast<TAB_TYPE>(i);
                wireClick(ctx, f, "tab" + word + "Button", [self, type] { self->selectTab(type); });
            }
            wireClick(ctx, f, "closeButton", [self] { self->OnClickClose(); });
            wireClick(ctx, f, "refillButton", [self] { self->OnClickRefillSauce(); });
            wireClick(ctx, f, "dealButton", [self] { self->OnClickDailyDeal(); });
            if (auto it = f.find("offerWallButtons"); it != f.end() && it->is_array())
                for (std::size_t i = 0; i < it->size(); ++i) {
                    // wireClick looks a button up by field name, so each bare array element is
                    // wrapped in a small object with a "button" field.
                    nlohmann::json one = {{"button", (*it)[i]}};
                    wireClick(ctx, one, "button", [self] { self->OnClickOfferWall(); });
                }
            // The slots are bound by address: the lists never grow after this.
            if (auto it = f.find("productButtons"); it != f.end() && it->is_array()) {
                s.products.reserve(it->size());
                for (const nlohmann::json& entry : *it) {
                    const std::string id = eng::jsonString(entry, "product");
                    s.products.push_back({id, nullptr, nullptr});
                    bindRef(ctx, entry, "price", s.products.back().price);
                    bindRef(ctx, entry, "amount", s.products.back().amount);
                    // The id is captured by value, as the local string ends with this pass of the
                    // loop while the handler runs later.
                    wireClick(ctx, entry, "button", [self, id] { self->OnClickBuyProduct(id); });
                }
            }
            if (auto it = f.find("emoteButtons"); it != f.end() && it->is_array()) {
                s.emotes.reserve(it->size());
                for (const nlohmann::json& entry : *it) {
                    // An entry without an emote gets -1, a value onPurchaseAction treats as
                    // nothing pending.
                    const int id = eng::jsonInt(entry, "emote", -1);
                    s.emotes.push_back({id, nullptr});
                    bindRef(ctx, entry, "price", s.emotes.back().price);
                    wireClick(ctx, entry, "button", [self, id] { self->OnClickBuyEmote(id); });
                }
            }
        });
}

void ScreenIAP::resetForTests() {
    // DefaultTab outlives the screens, so a tab chosen in one test would otherwise carry into the
    // next.
    DefaultTab = TAB_TYPE::Diamond;
}

}  // namespace app
