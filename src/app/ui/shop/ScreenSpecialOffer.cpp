/*
 * Presents today's deal and starts its purchase, without paying anything out itself. start() fills
 * in the texts, chooses between still picture and animation, and shows either the price or the
 * owned text on the button. OnClickBuy makes sure the run-wide listener is subscribed, asks the
 * store for the product and closes the popup at once; the payout happens in that listener when the
 * store answers. The flags bought_ and closing_ keep buying and closing from running twice.
 */
#include "app/ui/shop/ScreenSpecialOffer.h"

#include <memory>
#include <string>

#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/common/TransitionManager.h"
#include "app/data/Database.h"
#include "app/data/RemoteSettingsData.h"
#include "app/ui/HubPopups.h"
#include "app/ui/ScreenRigs.h"
#include "app/ui/TemplateRefs.h"
#include "app/ui/shop/ShopProducts.h"
#include "app/ui/shop/SpecialDeals.h"
#include "app/ui/shop/TrayMotion.h"
#include "engine/assets/template_fields.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "platform/store/PurchaseStore.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

void ScreenSpecialOffer::start() {
    pw::Screen::start();
    trayIn(world().service<TransitionManager>(), clickWall, trayGO, TrayMove::Bounce);
    trayIn(world().service<TransitionManager>(), nullptr, trayBottomGO, TrayMove::SlideFromBelow);
    const SpecialDeal& deal = TodaysDeal();
    if (descriptionText) descriptionText->setText(I18n::GetString(deal.descriptionKey));
    const RemoteSettingsData* remote = Database::RemoteSettingsData();
    if (bonusCoinText)
        bonusCoinText->setText(
            I18n::GetStringFormat("iap_bonus_coin_sale", remote ? remote->BonusCoinSale() : 0));
    if (specialDealImage) specialDealImage->setSprite(std::string(deal.sprite));
    // Order matters, as each call hides one part and shows the other. A deal with only the still
    // picture skips the first call and hides the animation in the second; one with only the
    // animation does the reverse. With both flags set neither call runs and both parts keep their
    // template state; with neither set, the second call wins and the picture shows.
    if (!deal.still) DisableImage();
    if (!deal.animated) DisableAnimation();
    // Comes after the switches above, so the animation's parent object is already active when the
    // rig starts.
    if (deal.animated) playDealAnimation(deal);
    // Side by side when both show; alone, the picture takes the middle.
    if (deal.still != deal.animated) {
        // Only x is reset, so the height from the template stays: a picture at (-180, 40) moves to
        // (0, 40).
        eng::GameObject* alone =
            deal.still ? (specialDealImage ? &specialDealImage->gameObject() : nullptr)
                       : specialDealAnimation;
        if (eng::RectTransform* rect = alone ? alone->rectTransform() : nullptr)
            rect->setAnchoredPosition({0, rect->anchoredPosition().y});
    }
    // The locked button is also what OnClickBuy checks, so an owned deal is refused there without
    // looking up ownership again.
    if (DealItemOwned(deal)) {
        if (buyButton) buyButton->setInteractable(false);
        if (buyText) buyText->setText(I18n::GetString("iap_owned"));
    } else if (buyText) {
        auto* store = world().service<platform::PurchaseStore>();
        // The store's localized price comes first. Without a store, or when it has no price yet,
        // the text falls back to the catalogue's, "$2.99" for daily_deal.
        std::string price = store ? store->localizedPrice(kProduct) : std::string();
        if (price.empty())
            if (const ShopProduct* product = FindShopProduct(kProduct)) price = product->price;
        buyText->setText(price);
    }
}

std::string_view ScreenSpecialOffer::AnimationName(const SpecialDeal& deal) {
    return deal.id == kOutfitDealID ? std::string_view("iap_free_diamonds") : deal.descriptionKey;
}

// Leaves the still chest in place unless the rig is ready and setAnimation accepts the name, so a
// deal without a matching animation still shows something. On success the rig's siblings are
// hidden, while the rig's own object is kept.
void ScreenSpecialOffer::playDealAnimation(const SpecialDeal& deal) {
    if (!specialDealRig || !specialDealRig->valid() || !specialDealAnimation) return;
    if (!specialDealRig->state().setAnimation(0, AnimationName(deal), true)) return;
    // The animation draws the chest; the still one steps aside.
    for (eng::Transform* child : specialDealAnimation->transform().children())
        if (&child->gameObject() != &specialDealRig->gameObject())
            child->gameObject().setActive(false);
}

void ScreenSpecialOffer::DisableImage() {
    if (specialDealImage) specialDealImage->gameObject().setActive(false);
    if (specialDealAnimation) specialDealAnimation->setActive(true);
}

void ScreenSpecialOffer::DisableAnimation() {
    if (specialDealAnimation) specialDealAnimation->setActive(false);
    if (specialDealImage) specialDealImage->gameObject().setActive(true);
}

void ScreenSpecialOffer::OnClickBuy() {
    if (bought_ || closing_ || (buyButton && !buyButton->interactable())) return;
    auto* store = world().service<platform::PurchaseStore>();
    if (!store) {
        eng::Log::error("[ScreenSpecialOffer] No app store: the deal cannot be bought");
        return;
    }
    // Set only once a store is known, so a click without one changes nothing and can be repeated.
    bought_ = true;
    PlayButtonClickSFX();
    // The listener has to be subscribed before purchase() is called, or an answer raised during
    // that call would find nobody to pay it.
    fulfilPurchases(world(), *store);
    store->purchase(kProduct);
    // Closes without waiting for the answer. That is fine because the listener holds no reference
    // to this screen.
    OnClickClose();
}

void ScreenSpecialOffer::OnClickClose() {
    if (closing_) return;
    closing_ = true;
    pw::Screen::OnClickClose();
    // The close flow goes out before the hub's queue moves on, so the next popup is asked for only
    // after this one has announced its end.
    ConstantsEvent::dispatchFlow(FLOW::SPECIAL_OFFER_CLOSE);
    HubPopups::MoveToNextFlow.raise();
}

void ScreenSpecialOffer::Close() {
    eng::Ref<ScreenSpecialOffer> self(this);
    trayOut(world().service<TransitionManager>(), nullptr, trayBottomGO, TrayMove::SlideFromBelow,
            nullptr);
    // Only the main tray's end closes the screen; the weak reference turns the callback into a
    // no-op if the screen is already gone.
    trayOut(world().service<TransitionManager>(), clickWall, trayGO, TrayMove::Bounce, [self] {
        if (ScreenSpecialOffer* screen = self.get()) screen->pw::Screen::Close();
    });
}

void ScreenSpecialOffer::registerType() {
    pw::ScreenTypes::add<ScreenSpecialOffer>(
        "ScreenSpecialOffer",
        [](ScreenSpecialOffer& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "clickWall", s.clickWall);
            bindRef(ctx, f, "tray", s.trayGO);
            bindRef(ctx, f, "trayBottom", s.trayBottomGO);
            bindRef(ctx, f, "buyButton", s.buyButton);
            bindRef(ctx, f, "buyText", s.buyText);
            bindRef(ctx, f, "specialDealAnimation", s.specialDealAnimation);
            bindRef(ctx, f, "specialDealImage", s.specialDealImage);
            bindRef(ctx, f, "specialDealRig", s.specialDealRig);
            const std::string rig = eng::jsonString(f, "dealSkeleton");
            if (!rig.empty()) {
                // The skeleton is fetched now but handed over after the build, when specialDealRig
                // is read. The shared pointer in the callback keeps the data alive until then. An
                // empty name skips all this and leaves the rig as the template made it.
                std::shared_ptr<const eng::SkeletonData> data =
                    ScreenPackageRig(ctx.world(), s.id, rig);
                ctx.afterBuild([&s, data] {
                    if (s.specialDealRig && data) s.specialDealRig->setSkeletonData(data);
                });
            }
            bindRef(ctx, f, "bonusCoinText", s.bonusCoinText);
            bindRef(ctx, f, "descriptionText", s.descriptionText);
            ScreenSpecialOffer* self = &s;
            wireClick(ctx, f, "buyButton", [self] { self->OnClickBuy(); });
            wireClick(ctx, f, "closeButton", [self] { self->OnClickClose(); });
        });
}

}  // namespace app
