/*
 * Sells a level replay for coins. The price is worked out at start from the level's node in the
 * current city, and the click either takes the coins and raises the purchase action or passes the
 * missing amount on to the diamond prompt. The kept copy of the hand-over carries the purchase
 * kind through both paths and is written back before the next prompt or the listeners need it.
 */
#include "app/ui/prompts/ScreenPromptPurchaseWithCoins.h"

#include <cstdlib>
#include <string>

#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/common/ScreenAssets.h"
#include "app/common/ScreenSteps.h"
#include "app/data/Database.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/SinglePlayerCitySaveData.h"
#include "app/ui/TemplateRefs.h"
#include "engine/log.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/screens/ScreenManager.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

namespace {

void closeBar() {
    pw::Screens::ScreenManager::CloseScreen(
        ScreenAssets::defaultDescriptor(ScreenKey::InventoryDisplayScreen).ScreenID());
}

// Zone ids count from 1 and nodes from 0, so zone 5 reads index 4. Zone 0 gives index -1 and, like
// a zone past the end or a missing city, costs nothing.
int replayCost() {
    Save::PlayerData* player = Database::PlayerData();
    SinglePlayerCitySaveData* city = player ? player->GetCity() : nullptr;
    const int node = ConstantsApp::singlePlayerZoneId - 1;
    if (!city || node < 0 || node >= static_cast<int>(city->ZoneNodes().size())) {
        eng::Log::warning("Replay prompt: level " + std::to_string(node + 1) +
                          " is not in the current city; the replay is free");
        return 0;
    }
    const int cost = city->ZoneNodes()[static_cast<std::size_t>(node)].CoinRequirementToStart;
    // A negative cost would add coins when it is subtracted from the balance, so it becomes 0.
    return cost > 0 ? cost : 0;
}

}  // namespace

void ScreenPromptPurchaseWithCoins::start() {
    TrayPrompt::start();
    handOver_ = PurchaseHandOver::Read();
    // Other kinds keep the message and coinCost they already have; coinCost is 0 unless something
    // set it earlier.
    if (handOver_.kind == CURRENCY_TYPE::SINGLE_PLAYER_REPLAY) {
        setText(notEnoughMessageText, I18n::GetString("prompt_purchwdiamond_1p_replay"));
        coinCost = replayCost();
    }
    setText(coinPriceText, std::to_string(coinCost));
    flagCloseScreenClick = false;
}

void ScreenPromptPurchaseWithCoins::PurchaseWithCoins() {
    if (flagCloseScreenClick) return;
    PlayButtonClickSFX();
    Save::PlayerData* player = Database::PlayerData();
    if (!player) return;
    // Widened to 64 bits so the subtraction cannot overflow. With 30 coins and a cost of 100, left
    // is -70 and 70 coins are asked for below.
    const long long left = static_cast<long long>(player->Coins()) - coinCost;
    if (left < 0) {
        flows::open(ScreenKey::InventoryDisplayScreen, GameStateEnum::Hub);
        handOver_.coinsNeeded = static_cast<int>(-left);
        // Must come before the flow, since the diamond prompt reads the hand-over when it starts.
        handOver_.Store();
        ConstantsEvent::dispatchFlow(FLOW::PROMPT_PURCHASE_WITH_DIAMONDS_OPEN);
        return;
    }
    closeAfterPayment(FLOW::PROMPT_PURCHASE_WITH_COINS_CLOSE);
    player->setCoins(static_cast<int>(left));
    // The reduced balance is saved before the action is raised, so a listener never runs ahead of
    // the payment.
    if (Database* db = world().service<Database>()) db->Save(false);
    handOver_.Store();
    ConstantsEvent::dispatchPurchaseAction();
}

void ScreenPromptPurchaseWithCoins::OnClickClose() {
    if (flagCloseScreenClick) return;
    pw::Screen::OnClickClose();
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_PURCHASE_WITH_COINS_CLOSE);
    if (handOver_.kind == CURRENCY_TYPE::SINGLE_PLAYER_REPLAY) closeBar();
}

void ScreenPromptPurchaseWithCoins::onDestroy() {
    TrayPrompt::onDestroy();
    // After a hand-over the diamond prompt owns the keys.
    PurchaseHandOver::ClearUnlessInUse();
}

void ScreenPromptPurchaseWithCoins::registerType() {
    pw::ScreenTypes::add<ScreenPromptPurchaseWithCoins>(
        "ScreenPromptPurchaseWithCoins",
        [](ScreenPromptPurchaseWithCoins& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "clickWall", s.clickWall);
            bindRef(ctx, f, "tray", s.trayGO);
            bindRef(ctx, f, "burst", s.burst);
            bindRef(ctx, f, "message", s.notEnoughMessageText);
            bindRef(ctx, f, "price", s.coinPriceText);
            auto* self = &s;
            wireClick(ctx, f, "coinButton", [self] { self->PurchaseWithCoins(); });
            wireClick(ctx, f, "closeButton", [self] { self->OnClickClose(); });
        });
}

}  // namespace app
