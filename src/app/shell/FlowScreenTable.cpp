// Flows that only open, close or replace screens: each a short list of
// screen steps, run in order with the flow's state.
#include <vector>

#include "app/common/ScreenTransition.h"
#include "app/common/TransitionQueue.h"
#include "app/shell/FlowChains.h"
#include "app/shell/FlowSteps.h"
#include "app/shell/FlowTable.h"
#include "app/shell/Main.h"
#include "engine/world.h"

namespace app {

namespace {

// The vocabulary of the table below. run() turns each value into one call, so a new value needs a
// case there as well.
enum class Op {
    // Opens the key's screen with the flow's state and leaves the others as they are.
    Open,
    // Needs no state, only the key.
    Close,
    // Used where a screen takes over from what was showing, such as NoConnection and, when the
    // connection is back, InitScreen.
    Change,
    // Takes no key; the default one in the step is ignored.
    CloseAll,
    // Opens two screens, the key's and then the currency bar. The flow that closes the screen has
    // to deal with the bar too, as QUICK_BUY_POPUP_CLOSE does with its second step.
    OpenWithBar,
    // Takes the currency bar away only during a campaign level or over the campaign map. Elsewhere
    // the bar stays, so closing a purchase prompt at the hub does not remove the hub's own bar.
    CloseInCampaign,
    // For screens that may be opened while the cover is up: the lift is raised only if the
    // Transition screen is open after the key's screen has been opened.
    OpenAndEndTransition,
    // Hands over to Main, which picks the screens itself, so the step has no key.
    HubScreens,
    // Raises the flow without testing for a cover, unlike OpenAndEndTransition. The lifting is
    // done by the TRANSITION_CLOSE row and not by this step.
    RaiseTransitionClose,
    // The second half of TRANSITION_OPEN, passed to the transition queue after the Transition
    // screen has been opened.
    CoverWithoutScreen,
    // The counterpart in TRANSITION_CLOSE, run after the Transition screen has been closed.
    LiftWithoutScreen,
};

// An aggregate, so a row can write just the op, as {Op::CloseAll} does, and let the key take its
// default.
struct ScreenStep {
    Op op;
    // Transition is only a filler here. An op that does use a key must be given one, or it would
    // act on the cover's screen.
    ScreenKey key = ScreenKey::Transition;  // unused by the ops without a screen
};

// One row: the flow and its steps in the order they run.
struct ScreenFlow {
    FLOW flow;
    std::vector<ScreenStep> steps;
};

using K = ScreenKey;
using F = FLOW;

// A function-local static, built on the first call and kept until the program ends. The handlers
// point into its rows, so it must stay unchanged once they are installed. Step order is part of a
// row's meaning: PROMPT_NOT_ENOUGH_DIAMONDS_OPEN closes the purchase prompt before it opens its
// own, while AVATAR_CUSTOMIZE_OPEN opens its screen first and then closes the eight that may lie
// around it.
const std::vector<ScreenFlow>& screenFlows() {
    static const std::vector<ScreenFlow> table = {
        {F::LOGOS_OPEN, {{Op::Change, K::LogosScreen}}},
        {F::MATCHMAKING_SUCCESS_CLOSE, {{Op::CloseAll}}},
        {F::UPGRADE_OPEN, {{Op::OpenWithBar, K::UpgradeScreen}}},
        {F::UPGRADE_CLOSE, {{Op::Close, K::UpgradeScreen}, {Op::Open, K::InventoryDisplayScreen}}},
        {F::UPGRADE_SECONDARY_OPEN, {{Op::Open, K::SecondaryUpgradeScreen}}},
        {F::UPGRADE_SECONDARY_CLOSE, {{Op::Close, K::SecondaryUpgradeScreen}}},
        {F::UPGRADE_COMPARISON_OPEN, {{Op::Open, K::UpgradeComparison}}},
        {F::UPGRADE_COMPARISON_CLOSE, {{Op::Close, K::UpgradeComparison}}},
        {F::GAMEPLAY_MENU_OPEN, {{Op::Open, K::GameplayMenuScreenPrefab}}},
        {F::GAMEPLAY_MENU_CLOSE, {{Op::Close, K::GameplayMenuScreenPrefab}}},
        {F::QUIT_CONFIRM_OPEN, {{Op::Open, K::QuitConfirmScreenPrefab}}},
        {F::QUIT_CONFIRM_CLOSE, {{Op::Close, K::QuitConfirmScreenPrefab}}},
        {F::HELP_OPEN, {{Op::Open, K::HelpScreenPrefab}}},
        {F::HELP_CLOSE, {{Op::Close, K::HelpScreenPrefab}}},
        {F::IAP_MENU_OPEN, {{Op::OpenAndEndTransition, K::InAppPurchaseScreenPrefab}}},
        {F::IAP_MENU_CLOSE, {{Op::Close, K::InAppPurchaseScreenPrefab}}},
        {F::LOOT_GAME_OPEN, {{Op::Open, K::LootGame}}},
        {F::LOOT_GAME_CLOSE, {{Op::Close, K::LootGame}}},
        {F::TURN_INTERMISSION_OPEN, {{Op::Open, K::TurnIntermissionScreen}}},
        {F::TURN_INTERMISSION_CLOSE, {{Op::Close, K::TurnIntermissionScreen}}},
        {F::DAILY_REWARD_OPEN, {{Op::Open, K::DailyRewardsScreen}}},
        {F::DAILY_REWARD_CLOSE, {{Op::Close, K::DailyRewardsScreen}}},
        {F::PROMPT_PURCHASE_WITH_DIAMONDS_OPEN,
         {{Op::Close, K::PromptPurchaseWithCoins},
          {Op::OpenWithBar, K::PromptPurchaseWithDiamonds}}},
        {F::PROMPT_PURCHASE_WITH_DIAMONDS_CLOSE,
         {{Op::CloseInCampaign, K::PromptPurchaseWithDiamonds}}},
        {F::PROMPT_PURCHASE_WITH_COINS_OPEN, {{Op::Open, K::PromptPurchaseWithCoins}}},
        {F::PROMPT_PURCHASE_WITH_COINS_CLOSE, {{Op::CloseInCampaign, K::PromptPurchaseWithCoins}}},
        {F::PROMPT_NOT_ENOUGH_DIAMONDS_OPEN,
         {{Op::Close, K::PromptPurchaseWithDiamonds}, {Op::Open, K::PromptNotEnoughDiamonds}}},
        {F::PROMPT_NOT_ENOUGH_DIAMONDS_CLOSE, {{Op::Close, K::PromptNotEnoughDiamonds}}},
        {F::MATCH_DISCONNECT, {{Op::Change, K::PvpDisconnectScreen}}},
        {F::SINGLE_PLAYER_OPEN,
         {{Op::Close, K::InventoryDisplayScreen}, {Op::Open, K::SinglePlayer}}},
        {F::SINGLE_PLAYER_CONFIRM_OPEN,
         {{Op::Open, K::SinglePlayerLevelConfirm}, {Op::Close, K::InventoryDisplayScreen}}},
        {F::SINGLE_PLAYER_CONFIRM_CLOSE, {{Op::Close, K::SinglePlayerLevelConfirm}}},
        {F::OUT_OF_MOVES_OPEN, {{Op::OpenWithBar, K::OutOfMovesPrompt}}},
        {F::OUT_OF_MOVES_CLOSE,
         {{Op::Close, K::OutOfMovesPrompt}, {Op::Close, K::InventoryDisplayScreen}}},
        {F::RECIPE_SPENT_OPEN, {{Op::OpenWithBar, K::RecipeSpentPrompt}}},
        {F::RECIPE_SPENT_CLOSE,
         {{Op::Close, K::RecipeSpentPrompt}, {Op::Close, K::InventoryDisplayScreen}}},
        {F::CHALLENGES_OPEN, {{Op::Open, K::Challenges}}},
        {F::CHALLENGES_CLOSE, {{Op::Close, K::Challenges}}},
        {F::CHALLENGES_PLAY, {{Op::Change, K::PvpMatchmakingScreen}}},
        {F::ADVERTISEMENT_OPEN, {{Op::Open, K::AdvertisementMock}}},
        {F::ADVERTISEMENT_CLOSE, {{Op::Close, K::AdvertisementMock}}},
        {F::OFFER_WALL_OPEN, {{Op::Open, K::OfferWall}}},
        {F::OFFER_WALL_CLOSE, {{Op::Close, K::OfferWall}}},
        {F::SETTINGS_OPEN, {{Op::Open, K::Settings}}},
        {F::SETTINGS_CLOSE, {{Op::Close, K::Settings}}},
        {F::SPECIAL_OFFER_OPEN, {{Op::OpenAndEndTransition, K::SpecialOffer}}},
        {F::SPECIAL_OFFER_CLOSE, {{Op::Close, K::SpecialOffer}}},
        {F::NEW_ITEM_OPEN, {{Op::OpenAndEndTransition, K::NewItemScreen}}},
        {F::NEW_ITEM_CLOSE, {{Op::Close, K::NewItemScreen}}},
        {F::QUEST_LOG_OPEN, {{Op::Open, K::QuestLog}}},
        {F::QUEST_LOG_CLOSE, {{Op::Close, K::QuestLog}}},
        {F::PROMPT_RECIPE_ALREADY_EQUIPPED_OPEN, {{Op::Open, K::PromptRecipeAlreadyEquipped}}},
        {F::PROMPT_RECIPE_ALREADY_EQUIPPED_CLOSE, {{Op::Close, K::PromptRecipeAlreadyEquipped}}},
        {F::PROMPT_ALL_RECIPE_SLOTS_EQUIPPED_OPEN, {{Op::Open, K::PromptAllRecipeSlotsEquipped}}},
        {F::PROMPT_ALL_RECIPE_SLOTS_EQUIPPED_CLOSE, {{Op::Close, K::PromptAllRecipeSlotsEquipped}}},
        {F::PROMPT_TRUCK_ALREADY_EQUIPPED_OPEN, {{Op::Open, K::PromptTruckAlreadyEquipped}}},
        {F::PROMPT_TRUCK_ALREADY_EQUIPPED_CLOSE, {{Op::Close, K::PromptTruckAlreadyEquipped}}},
        {F::PROMPT_ITEM_UNLOCKED_OPEN, {{Op::Open, K::PromptItemUnlocked}}},
        {F::PROMPT_ITEM_UNLOCKED_CLOSE, {{Op::Close, K::PromptItemUnlocked}}},
        {F::PROMPT_INCORRECT_TRUCK_CLOSE, {{Op::Close, K::PromptIncorrectTruck}}},
        {F::PROMPT_INCORRECT_TRUCK_OPEN, {{Op::Open, K::PromptIncorrectTruck}}},
        {F::PROMPT_CONTINUE_OPEN, {{Op::Open, K::PromptContinue}}},
        {F::PROMPT_CONTINUE_CLOSE, {{Op::Close, K::PromptContinue}}},
        {F::PROMPT_CONFIRM_OPEN, {{Op::Open, K::PromptConfirm}}},
        {F::PROMPT_CONFIRM_CLOSE, {{Op::Close, K::PromptConfirm}}},
        {F::PROMPT_CLOSE_APP_OPEN, {{Op::Open, K::PromptCloseAppScreen}}},
        {F::PROMPT_CLOSE_APP_CLOSE, {{Op::Close, K::PromptCloseAppScreen}}},
        {F::QUICK_BUY_POPUP_OPEN, {{Op::OpenWithBar, K::QuickBuyPopup}}},
        {F::QUICK_BUY_POPUP_CLOSE,
         {{Op::Close, K::QuickBuyPopup}, {Op::Close, K::InventoryDisplayScreen}}},
        {F::INTRO_TRUCK_SELECT_OPEN, {{Op::Open, K::IntroTruckSelect}, {Op::RaiseTransitionClose}}},
        {F::INTRO_TRUCK_SELECT_CLOSE, {{Op::Close, K::IntroTruckSelect}, {Op::HubScreens}}},
        {F::NO_CONNECTION_OPEN, {{Op::Change, K::NoConnection}}},
        {F::NO_CONNECTION_CLOSE, {{Op::Change, K::InitScreen}}},
        {F::LEADERBOARD_OPEN, {{Op::Open, K::Leaderboard}}},
        {F::LEADERBOARD_CLOSE, {{Op::Close, K::Leaderboard}}},
        {F::PROGRESSION_REWARDS_OPEN, {{Op::Open, K::ProgressionRewards}}},
        {F::PROGRESSION_REWARDS_CLOSE, {{Op::Close, K::ProgressionRewards}}},
        {F::MESSAGES_OPEN, {{Op::Open, K::Messages}}},
        {F::MESSAGES_CLOSE, {{Op::Close, K::Messages}}},
        {F::TO_SPECIAL_OFFER_FROM_MESSAGE,
         {{Op::Close, K::Messages}, {Op::Open, K::InAppPurchaseScreenPrefab}}},
        {F::TUTORIAL_POPUP_OPEN, {{Op::Open, K::TutorialPopup}}},
        {F::TUTORIAL_POPUP_CLOSE, {{Op::Close, K::TutorialPopup}}},
        {F::TRANSITION_OPEN, {{Op::Open, K::Transition}, {Op::CoverWithoutScreen}}},
        {F::TRANSITION_CLOSE, {{Op::Close, K::Transition}, {Op::LiftWithoutScreen}}},
        {F::CREDITS_OPEN, {{Op::Open, K::Credits}}},
        {F::CREDITS_CLOSE, {{Op::Close, K::Credits}}},
        {F::LOADING_OPEN, {{Op::Open, K::ScreenLoading}}},
        {F::LOADING_CLOSE, {{Op::Close, K::ScreenLoading}}},
        {F::REMATCH_PROMPT_OPEN, {{Op::Open, K::RematchPrompt}}},
        {F::REMATCH_PROMPT_CLOSE, {{Op::Close, K::RematchPrompt}}},
        {F::COUPON_OPEN, {{Op::Open, K::CouponScreen}}},
        {F::COUPON_CLOSE, {{Op::Close, K::CouponScreen}}},
        {F::FACEBOOK_CONNECT_OPEN, {{Op::Open, K::FacebookConnect}}},
        {F::FACEBOOK_CONNECT_CLOSE, {{Op::Close, K::FacebookConnect}}},
        {F::AVATAR_CUSTOMIZE_OPEN,
         {{Op::Open, K::AvatarCustomizeScreen},
          {Op::Close, K::UpgradeScreen},
          {Op::Close, K::SecondaryUpgradeScreen},
          {Op::Close, K::UpgradeComparison},
          {Op::Close, K::InAppPurchaseScreenPrefab},
          {Op::Close, K::Leaderboard},
          {Op::Close, K::Settings},
          {Op::Close, K::QuestLog},
          {Op::Close, K::CouponScreen}}},
        {F::AVATAR_CUSTOMIZE_CLOSE, {{Op::Close, K::AvatarCustomizeScreen}}},
        {F::RUDEVEZOZ_RESULTS_OPEN, {{Op::Open, K::RudevezozResults}}},
        {F::RUDEVEZOZ_RESULTS_CLOSE, {{Op::Close, K::RudevezozResults}}},
        {F::RUDEVEZOZ_QUESTION_OPEN, {{Op::Open, K::RudevezozQuestion}}},
        {F::RUDEVEZOZ_QUESTION_CLOSE, {{Op::Close, K::RudevezozQuestion}}},
    };
    return table;
}

// Performs one step. The state is that of the flow and is used by the ops that open or replace
// screens; the closing ops drop it. UPGRADE_CLOSE, for example, comes here twice: Close removes
// UpgradeScreen, then Open asks for the currency bar with the flow's state.
void run(Main& main, const ScreenStep& step, GameStateEnum state) {
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // an op added without one.
    switch (step.op) {
        case Op::Open:
            return flows::open(step.key, state);
        case Op::Close:
            return flows::close(step.key);
        case Op::Change:
            return flows::change(step.key, state);
        case Op::CloseAll:
            return flows::closeAll();
        case Op::OpenWithBar:
            return flows::openWithBar(step.key, state);
        case Op::CloseInCampaign:
            return flows::closeInCampaign(step.key);
        case Op::OpenAndEndTransition:
            return flows::openAndEndTransition(step.key, state);
        case Op::HubScreens:
            // Static, unlike the two cover steps below, which need this Main's world to find the
            // queue.
            return Main::ChangeToHubScreens(state);
        case Op::RaiseTransitionClose:
            return flows::raise(FLOW::TRANSITION_CLOSE);
        case Op::CoverWithoutScreen:
            // The queue is looked up each time the step runs and may be absent; the step then does
            // nothing, and the row's screen step has already been carried out.
            if (TransitionQueue* queue = main.world().service<TransitionQueue>())
                queue->CoverWithoutScreen();
            return;
        case Op::LiftWithoutScreen:
            // Same lookup as for covering, so the Transition screen is still closed when there is
            // no queue.
            if (TransitionQueue* queue = main.world().service<TransitionQueue>())
                queue->LiftWithoutScreen();
            return;
    }
}

}  // namespace

// Gives each row of the table a handler that walks its steps. The rows share one handler body and
// differ only in the list it points to.
void installScreenFlows(FlowTable& table) {
    Main* main = &table.main();
    // The entry must be taken by reference. The handler stores the address of its steps, and a
    // copy would be gone at the end of the loop pass, leaving the pointer dangling.
    for (const ScreenFlow& entry : screenFlows())
        table.setHandler(entry.flow, [main, steps = &entry.steps](const FlowData& data) {
            // All steps are issued in one go, with nothing awaited between them, and each gets the
            // same state, the one recorded when the flow was raised.
            for (const ScreenStep& step : *steps)
                run(*main, step, data.GameState());
        });
}

}  // namespace app
