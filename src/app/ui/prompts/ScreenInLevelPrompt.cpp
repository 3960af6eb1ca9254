/*
 * Sells help in the middle of a level. The base class locks the board, fixes the price and takes
 * the payment, while the derived prompts supply the price, the spending reason, the close flow and
 * the goods through virtual methods. A payment is spent, delivered and saved in one call, and the
 * closing and unlocking follow later. flagCloseScreenClick is the shared guard: once it is set,
 * the purchase, close and video handlers return without doing anything.
 */
#include "app/ui/prompts/ScreenInLevelPrompt.h"

#include <string>

#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/data/Database.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/save/PlayerData.h"
#include "app/economy/Prices.h"
#include "app/recipes/RecipeButton.h"
#include "app/ui/TemplateRefs.h"
#include "app/ui/prompts/InLevelActions.h"
#include "app/ui/prompts/PurchaseHandOver.h"
#include "app/ui/prompts/RewardedVideo.h"
#include "engine/log.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

namespace {

PriceFactors inLevelFactors() {
    return PriceFactors::FromRemote(Database::RemoteSettingsData());
}

// Empty when the hand-over holds no usable kind; the spending reason then ends right after
// "buy_with_diamonds_".
std::string kindName() {
    const auto kind = PurchaseHandOver::Read().kind;
    return kind ? currencyTypeName(*kind) : std::string();
}

}  // namespace

void ScreenInLevelPrompt::start() {
    TrayPrompt::start();
    prompts::LockBoard(world(), true);
    // The price is computed once per opening. The label and the later charge both use this stored
    // number, so a change in the remote settings meanwhile cannot make them differ.
    diamondCost = price();
    setText(diamondPriceText, std::to_string(diamondCost));
    flagCloseScreenClick = false;
}

void ScreenInLevelPrompt::onDestroy() {
    TrayPrompt::onDestroy();
    prompts::LockBoard(world(), false);
}

void ScreenInLevelPrompt::PurchaseWithDiamonds() {
    if (flagCloseScreenClick) return;
    PlayButtonClickSFX();
    Save::PlayerData* player = Database::PlayerData();
    if (!player) return;
    // An exact balance is enough: 10 diamonds against a cost of 10 leave 0 and pass, while 9 leave
    // -1 and open the other prompt. Nothing has been spent or flagged here, so the player can try
    // again afterwards.
    if (player->Diamonds() - diamondCost < 0) {
        ConstantsEvent::dispatchFlow(FLOW::PROMPT_NOT_ENOUGH_DIAMONDS_OPEN);
        return;
    }
    // The callback captures the world and not the prompt, because it runs later and should not
    // depend on this screen still existing.
    closeAfterPayment(closeFlow(), [&w = world()] { prompts::LockBoard(w, false); });
    // For the out-of-moves prompt the reason reads "buy_with_diamonds_SINGLE_PLAYER_TURNS". The
    // refill prompt reads its kind from the Cloud at this moment, so the keys must still be set.
    player->SpendDiamonds(diamondCost, "buy_with_diamonds_" + reasonKind());
    deliver();
    // Saving comes after both the charge and the delivery, so one save holds the two together.
    if (Database* db = world().service<Database>()) db->Save(false);
}

// --- recipe refill ---

int ScreenBuyRecipeRefill::price() const {
    return economy::DiamondsForRecipeRefill(inLevelFactors());
}

std::string ScreenBuyRecipeRefill::reasonKind() const {
    return kindName();
}

void ScreenBuyRecipeRefill::deliver() {
    prompts::RefillRecipe(world(), RecipeSlot);
}

// The slot must be settled before payment, since deliver() reads the static RecipeSlot. A negative
// RefillRecipeSlot keeps the earlier value, which is 0 until something sets it.
void ScreenBuyRecipeRefill::start() {
    // The recipe button leaves the spent slot on its own class.
    if (RecipeButton::RefillRecipeSlot >= 0) RecipeSlot = RecipeButton::RefillRecipeSlot;
    ScreenInLevelPrompt::start();
    eng::Log::info("[ScreenBuyRecipeRefill] Recipe slot " + std::to_string(RecipeSlot) +
                   " offered at frame " + std::to_string(world().time().frameCount));
}

void ScreenBuyRecipeRefill::OnClickClose() {
    if (flagCloseScreenClick) return;
    pw::Screen::OnClickClose();
    // Declining unlocks the board at once, without the delay that follows a payment.
    prompts::LockBoard(world(), false);
    ConstantsEvent::dispatchFlow(FLOW::RECIPE_SPENT_CLOSE);
}

void ScreenBuyRecipeRefill::registerType() {
    pw::ScreenTypes::add<ScreenBuyRecipeRefill>(
        "ScreenBuyRecipeRefill",
        [](ScreenBuyRecipeRefill& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "clickWall", s.clickWall);
            bindRef(ctx, f, "tray", s.trayGO);
            bindRef(ctx, f, "burst", s.burst);
            bindRef(ctx, f, "price", s.diamondPriceText);
            auto* self = &s;
            wireClick(ctx, f, "diamondButton", [self] { self->PurchaseWithDiamonds(); });
            wireClick(ctx, f, "closeButton", [self] { self->OnClickClose(); });
        });
}

// --- out of moves ---

// One price for five more moves, whichever prompt offers them.
int ScreenOutOfMoves::price() const {
    return economy::DiamondsForExtraMoves(inLevelFactors());
}

// A fixed name, so unlike the refill prompt the reason does not depend on what the Cloud holds.
std::string ScreenOutOfMoves::reasonKind() const {
    return "SINGLE_PLAYER_TURNS";
}

void ScreenOutOfMoves::start() {
    ScreenInLevelPrompt::start();
    setText(levelNumberText,
            I18n::GetStringFormat("lvlconfirm_zone", ConstantsApp::singlePlayerZoneId));
    eng::Log::info("[ScreenOutOfMoves] Zone " + std::to_string(ConstantsApp::singlePlayerZoneId) +
                   " is out of moves at frame " + std::to_string(world().time().frameCount));
}

void ScreenOutOfMoves::deliver() {
    prompts::ExtendLevelMoves(world());
}

void ScreenOutOfMoves::OnClickClose() {
    if (flagCloseScreenClick) return;
    pw::Screen::OnClickClose();
    // Set before the flow goes out, so further clicks and a video reward that arrives late are
    // ignored.
    flagCloseScreenClick = true;
    ConstantsEvent::dispatchFlow(FLOW::OUT_OF_MOVES_CLOSE);
    // An unset kind compares unequal, so the level ends only if the stored request was for turns.
    if (PurchaseHandOver::Read().kind == CURRENCY_TYPE::SINGLE_PLAYER_TURNS)
        prompts::EndLevelNow(world());
}

// Nothing sets videoOpened_ back to false, so one prompt instance opens at most one video, even if
// that video is closed early.
void ScreenOutOfMoves::OnClickWatchAd() {
    if (flagCloseScreenClick || videoOpened_) return;
    PlayButtonClickSFX();
    videoOpened_ = true;
    // The prompt may be gone by the time the video ends. The callback asks the reference for it
    // then, and drops the reward if it gets null.
    eng::Ref<ScreenOutOfMoves> self(this);
    prompts::OpenRewardedVideo([self] {
        if (auto* prompt = self.get()) prompt->VideoRewarded();
    });
    prompts::LogVideoClaim();
}

// Follows the payment path without the diamond check and the charge. If the prompt is already
// closing, no moves are given.
void ScreenOutOfMoves::VideoRewarded() {
    if (flagCloseScreenClick) return;
    deliver();
    if (Database* db = world().service<Database>()) db->Save(false);
    closeAfterPayment(FLOW::OUT_OF_MOVES_CLOSE, [&w = world()] { prompts::LockBoard(w, false); });
}

void ScreenOutOfMoves::onDestroy() {
    // The base step unlocks the board. The keys are cleared afterwards, unless another purchase
    // prompt that is open still needs them.
    ScreenInLevelPrompt::onDestroy();
    PurchaseHandOver::ClearUnlessInUse();
}

void ScreenOutOfMoves::registerType() {
    pw::ScreenTypes::add<ScreenOutOfMoves>(
        "ScreenOutOfMoves",
        [](ScreenOutOfMoves& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "clickWall", s.clickWall);
            bindRef(ctx, f, "tray", s.trayGO);
            bindRef(ctx, f, "burst", s.burst);
            bindRef(ctx, f, "price", s.diamondPriceText);
            bindRef(ctx, f, "level", s.levelNumberText);
            bindRef(ctx, f, "videoButton", s.videoAdButton);
            auto* self = &s;
            wireClick(ctx, f, "diamondButton", [self] { self->PurchaseWithDiamonds(); });
            wireClick(ctx, f, "videoButton", [self] { self->OnClickWatchAd(); });
            wireClick(ctx, f, "closeButton", [self] { self->OnClickClose(); });
        });
}

}  // namespace app
