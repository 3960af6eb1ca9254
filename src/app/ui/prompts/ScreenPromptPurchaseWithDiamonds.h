// The diamond purchase prompt (PROMPT_PURCHASE_WITH_DIAMONDS_OPEN): prices
// what the opener asked for (PurchaseHandOver) in diamonds, takes them and
// completes the kind's effect, saves, then raises the purchase action for
// the screen that asked. Too few diamonds hand over to the not-enough
// prompt. Sauce is offered for a rewarded video while the player has videos
// left. The price of an idle run's rest follows the clock every frame.
//
// The kind is read once at the first frame and kept: the coin prompt that
// may have opened this one clears the shared keys when it goes.
#pragma once

#include <optional>

#include "app/data/DateTime.h"
#include "app/ui/prompts/PurchaseHandOver.h"
#include "app/ui/prompts/TrayPrompt.h"

namespace eng {
class Image;
}

namespace app {

class ScreenPromptPurchaseWithDiamonds : public TrayPrompt {
public:
    eng::Label* notEnoughMessageText = nullptr;
    eng::Label* diamondPriceText = nullptr;
    eng::Label* watchVideoAd = nullptr;
    eng::GameObject* videoAdButton = nullptr;
    eng::GameObject* diamondButton = nullptr;
    eng::GameObject* priceRow = nullptr;
    eng::Image* badgeIcon = nullptr;  // what is being bought
    int diamondCost = 0;
    std::optional<DateTime> idleEndTime;

    void start() override;
    void update() override;
    void onDestroy() override;
    void OnClickClose() override;

    void PurchaseWithDiamonds();
    void OnClickWatchAd();
    void DispatchAdvertisementReward();
    void updateIdleTruckTimeCost();

    const PurchaseHandOver& handOver() const { return handOver_; }
    bool offersVideo() const { return offersVideo_; }

    static void registerType();

private:
    void price();
    void apply(CURRENCY_TYPE kind, bool& raiseAction);

    PurchaseHandOver handOver_;
    bool offersVideo_ = false;
    bool videoOpened_ = false;
};

}  // namespace app
