// The two prompts over a campaign level's board, each for a fixed diamond
// price from the price table: ScreenBuyRecipeRefill (RECIPE_SPENT_OPEN)
// makes the spent recipe in RecipeSlot ready again; ScreenOutOfMoves
// (OUT_OF_MOVES_OPEN) gives five more moves, for diamonds or a watched
// video, or ends the level when declined. The board's touch input is locked
// while either is open; after a payment it is unlocked together with the
// close flow, 0.5 s later. Too few diamonds open the not-enough prompt over
// this one, which stays open and unpaid.
#pragma once

#include <string>

#include "app/ui/prompts/TrayPrompt.h"

namespace app {

class ScreenInLevelPrompt : public TrayPrompt {
public:
    eng::Label* diamondPriceText = nullptr;
    int diamondCost = 0;

    void start() override;
    // However the prompt goes, the board is not left locked.
    void onDestroy() override;
    void PurchaseWithDiamonds();

protected:
    virtual int price() const = 0;
    virtual FLOW closeFlow() const = 0;
    virtual std::string reasonKind() const = 0;
    virtual void deliver() = 0;
};

class ScreenBuyRecipeRefill : public ScreenInLevelPrompt {
public:
    static inline int RecipeSlot = 0;

    void start() override;
    void OnClickClose() override;
    static void registerType();

protected:
    int price() const override;
    FLOW closeFlow() const override { return FLOW::RECIPE_SPENT_CLOSE; }
    std::string reasonKind() const override;
    void deliver() override;
};

class ScreenOutOfMoves : public ScreenInLevelPrompt {
public:
    eng::Label* levelNumberText = nullptr;
    eng::GameObject* videoAdButton = nullptr;

    void start() override;
    void onDestroy() override;
    void OnClickClose() override;
    void OnClickWatchAd();
    // The video was watched: the moves come as if paid.
    void VideoRewarded();

    static void registerType();

protected:
    int price() const override;
    FLOW closeFlow() const override { return FLOW::OUT_OF_MOVES_CLOSE; }
    std::string reasonKind() const override;
    void deliver() override;

private:
    bool videoOpened_ = false;
};

}  // namespace app
