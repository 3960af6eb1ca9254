// The daily deal popup (SPECIAL_OFFER_OPEN / SPECIAL_OFFER_CLOSE), opened by
// the hub's special-offer button and its once-per-run popup queue. The deal
// comes from the remote settings (SpecialDeals): its description, the
// bonus coins, and its picture, the glowing chest for currency deals, the
// still picture for item deals (both for the outfit deal). A deal whose
// featured item the player owns cannot be bought again. Buying goes through
// the app store like the shop's other products.
#pragma once

#include <string_view>

#include "pw/screens/Screen.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Label;
class SkeletonAnimation;
}  // namespace eng

namespace app {

struct SpecialDeal;

class ScreenSpecialOffer : public pw::Screen {
public:
    static constexpr const char* kProduct = "daily_deal";

    eng::GameObject* clickWall = nullptr;
    eng::GameObject* trayGO = nullptr;
    eng::GameObject* trayBottomGO = nullptr;
    eng::Button* buyButton = nullptr;
    eng::Label* buyText = nullptr;
    eng::GameObject* specialDealAnimation = nullptr;
    // Inside specialDealAnimation: the deal's looping animation, which takes
    // the place of the still chest when it plays.
    eng::SkeletonAnimation* specialDealRig = nullptr;
    eng::Image* specialDealImage = nullptr;
    eng::Label* bonusCoinText = nullptr;
    eng::Label* descriptionText = nullptr;

    void start() override;
    void Close() override;
    void OnClickClose() override;
    void OnClickBuy();

    void DisableImage();
    void DisableAnimation();

    static void registerType();

    // The deal's animation: its description key, "iap_free_diamonds" for deal 13.
    static std::string_view AnimationName(const SpecialDeal& deal);

private:
    void playDealAnimation(const SpecialDeal& deal);
    bool closing_ = false;
    bool bought_ = false;
};

}  // namespace app
