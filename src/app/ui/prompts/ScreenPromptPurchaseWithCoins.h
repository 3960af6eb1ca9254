// The coin purchase prompt (PROMPT_PURCHASE_WITH_COINS_OPEN), opened by the
// campaign map for a replay of a failed level: prices the replay in coins
// and takes them, then raises the purchase action. Too few coins hand over
// to the diamond prompt for the coins missing, keeping the replay kind.
#pragma once

#include "app/ui/prompts/PurchaseHandOver.h"
#include "app/ui/prompts/TrayPrompt.h"

namespace app {

class ScreenPromptPurchaseWithCoins : public TrayPrompt {
public:
    eng::Label* notEnoughMessageText = nullptr;
    eng::Label* coinPriceText = nullptr;
    int coinCost = 0;

    void start() override;
    void onDestroy() override;
    void OnClickClose() override;
    void PurchaseWithCoins();

    static void registerType();

private:
    PurchaseHandOver handOver_;
};

}  // namespace app
