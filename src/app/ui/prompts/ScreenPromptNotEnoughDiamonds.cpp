/*
 * Tells the player that diamonds are short and leads either back or to the shop. The purchase kind
 * is read once at start and kept, so that closing can still tell a level replay from other
 * purchases. Closing a replay also closes the inventory display screen, while going to the shop
 * leaves that screen alone.
 */
#include "app/ui/prompts/ScreenPromptNotEnoughDiamonds.h"

#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/ScreenAssets.h"
#include "app/ui/ScreenIAP.h"
#include "app/ui/TemplateRefs.h"
#include "app/ui/prompts/PurchaseHandOver.h"
#include "pw/screens/ScreenManager.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

void ScreenPromptNotEnoughDiamonds::start() {
    TrayPrompt::start();
    // The prompt that sent the player here may clear the keys as it goes.
    kind_ = PurchaseHandOver::Read().kind;
}

void ScreenPromptNotEnoughDiamonds::OnClickClose() {
    pw::Screen::OnClickClose();
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_NOT_ENOUGH_DIAMONDS_CLOSE);
    // An empty kind_ compares unequal to the replay kind, so the inventory display then stays
    // open.
    if (kind_ == CURRENCY_TYPE::SINGLE_PLAYER_REPLAY)
        pw::Screens::ScreenManager::CloseScreen(
            ScreenAssets::defaultDescriptor(ScreenKey::InventoryDisplayScreen).ScreenID());
}

void ScreenPromptNotEnoughDiamonds::GoToShop() {
    PlayButtonClickSFX();
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_NOT_ENOUGH_DIAMONDS_CLOSE);
    // Set before the open flow is raised, because the shop may read its tab while that flow is
    // being dispatched.
    ScreenIAP::DefaultTab = ScreenIAP::TAB_TYPE::Diamond;
    ConstantsEvent::dispatchFlow(FLOW::IAP_MENU_OPEN);
    ConstantsApp::LogAnalyticsEvent(
        "iap", "OpenIAP",
        {platform::AnalyticsParameter::text("from_game_location", "buy_diamonds_popup")});
    ConstantsApp::SendAttributionEvent("af_iap_open_iap",
                                       {{"af_from_game_location", "buy_diamonds_popup"}});
}

void ScreenPromptNotEnoughDiamonds::registerType() {
    pw::ScreenTypes::add<ScreenPromptNotEnoughDiamonds>(
        "ScreenPromptNotEnoughDiamonds",
        [](ScreenPromptNotEnoughDiamonds& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "clickWall", s.clickWall);
            bindRef(ctx, f, "tray", s.trayGO);
            // The handlers hold a plain pointer to the screen, so they must not outlive it.
            auto* self = &s;
            wireClick(ctx, f, "shopButton", [self] { self->GoToShop(); });
            wireClick(ctx, f, "closeButton", [self] { self->OnClickClose(); });
        });
}

}  // namespace app
