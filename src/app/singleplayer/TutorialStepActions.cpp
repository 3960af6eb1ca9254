// What the tutorial steps do when their popup opens, when its last page is
// done and when it closes: the lessons' payments, the rewards that chain
// the next popup, the screens the collection lessons open and the match
// lessons' turn hand-over.
#include <any>
#include <cmath>
#include <string>

#include "app/common/CloudKeys.h"
#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/SceneTimer.h"
#include "app/common/ScreenSteps.h"
#include "app/data/CURRENCY_TYPE.h"
#include "app/data/Database.h"
#include "app/data/RecipeData.h"
#include "app/data/RewardData.h"
#include "app/data/TimeManager.h"
#include "app/data/TruckData.h"
#include "app/data/WorldData.h"
#include "app/data/save/InventoryData.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/RecipeSaveData.h"
#include "app/data/save/TruckSaveData.h"
#include "app/match/MatchContext.h"
#include "app/match/PlayerManager.h"
#include "app/singleplayer/ScreenTutorialPopup.h"
#include "app/singleplayer/TutorialStepScript.h"
#include "app/ui/ScreenProgressionRewards.h"
#include "app/ui/collection/CollectionSelection.h"
#include "app/ui/collection/ScreenUpgradeBase.h"
#include "engine/log.h"
#include "engine/world.h"
#include "pw/cloud/Cloud.h"

namespace app {

namespace {

using Step = TUTORIAL_STEP;

// Seconds between a step's own handling and its follow-up signal, shared by both timer helpers
// below.
constexpr float kChainSeconds = 0.1f;
// Passed by address to SetCalloutText, so it stays at namespace scope and the pointer never refers
// to a dead local.
constexpr eng::Color kAffordable{0.24f, 0.42f, 0.05f, 1};

// The popup flow is dispatched from the timer, after OnClose has returned, not from inside the
// close being handled. The callback captures nothing, so it does not depend on the closing popup
// staying alive.
void openNextPopupSoon(eng::World& world) {
    SceneTimer::Start(world, kChainSeconds,
                      [] { ConstantsEvent::dispatchFlow(FLOW::TUTORIAL_POPUP_OPEN); });
}

// Used after a screen's open flow has been dispatched, so completion is raised later than the
// opening. Callers that need completion at once raise the signal themselves, as OnClose does for
// COIN_FLIP.
void completeStepSoon(eng::World& world) {
    SceneTimer::Start(world, kChainSeconds,
                      [] { ScreenTutorialPopup::CompleteTutorialStep.raise(); });
}

// A reward shown on the reveal screen, then the next popup when it closes.
void rewardThenPopup(REWARD_TYPE type, std::vector<int> values) {
    // The reward contents are set before the flow that opens the screen showing them; swapping the
    // two would open it without these values.
    ScreenProgressionRewards::InitRewards(type, values, PROGRESSION_TYPE::MILESTONE_REWARD);
    ConstantsEvent::dispatchFlow(FLOW::PROGRESSION_REWARDS_OPEN);
    ConstantsEvent::dispatchPopupFlow(FLOW::TUTORIAL_POPUP_OPEN);
}

void logOpenCollection() {
    ConstantsApp::LogAnalyticsEvent(
        "hub", "OpenCollection",
        {platform::AnalyticsParameter::text("from_game_location", "tutorial")});
}

// Follows player, kingdom and world data and gives null as soon as one is absent or the cost list
// is empty. Only the first entry counts, so the callout, the reward and the payment all agree on
// one seasoning and amount. The pointer refers into the world data's list: use it at once and
// don't keep it.
const SeasoningTypeAndCost* firstIdleCost() {
    Save::PlayerData* player = Database::PlayerData();
    const KingdomSaveData* kingdom = player ? player->GetKingdom() : nullptr;
    const WorldData* world = kingdom ? kingdom->ManifestData() : nullptr;
    if (!world || world->SeasoningTypeAndCostList().empty()) return nullptr;
    return &world->SeasoningTypeAndCostList().front();
}

// Null when there is no lesson truck, so each caller tests the pointer before reading a price.
const TruckData* lessonTruckData() {
    const std::optional<int> truck = TutorialStepScript::LessonTruck();
    return truck ? Database::Trucks().get(*truck) : nullptr;
}

const RecipeData* lessonRecipeData() {
    const std::optional<int> recipe = TutorialStepScript::LessonRecipe();
    return recipe ? Database::Recipes().get(*recipe) : nullptr;
}

// Coins for a lesson's level-up; false (nothing paid) when short.
bool payCoins(int price, const char* what) {
    Save::PlayerData* player = Database::PlayerData();
    // A negative price is refused because subtracting it would add coins.
    if (!player || price < 0) return false;
    // An exact balance is enough: with 100 coins and a price of 100 the payment goes through and
    // leaves 0.
    if (player->Coins() < price) {
        eng::Log::info(std::string("[TutorialStepScript] ") + what + " costs " +
                       std::to_string(price) + " coins and the player has " +
                       std::to_string(player->Coins()) + ": the lesson goes on without it");
        return false;
    }
    player->setCoins(player->Coins() - price);
    // The currency is written before the purchase action is dispatched, so a handler that reads it
    // finds this payment's kind and not the previous one's.
    pw::Cloud::set(CLOUD::CURRENCY_TYPE, std::any(CURRENCY_TYPE::COIN));
    ConstantsEvent::dispatchPurchaseAction();
    return true;
}

// The idle lesson's run, paid with the seasoning the lesson granted.
void payIdleRun() {
    Save::PlayerData* player = Database::PlayerData();
    const SeasoningTypeAndCost* cost = firstIdleCost();
    if (!player || !cost) return;
    if (player->GetSeasoningCount(cost->TileType()) < cost->Cost()) {
        eng::Log::info("[TutorialStepScript] The idle lesson's seasoning is not there: no run");
        return;
    }
    // Here the purchase action goes out before the seasoning is taken, the reverse of payCoins, so
    // a handler run within the dispatch still reads the full count.
    pw::Cloud::set(CLOUD::CURRENCY_TYPE, std::any(CURRENCY_TYPE::SEASONING));
    ConstantsEvent::dispatchPurchaseAction();
    player->ModifySeasoningCount(cost->TileType(), -cost->Cost());
}

// The idle lesson's rush: the run ends now for its diamond price.
void rushIdleRun(eng::World& world) {
    Save::PlayerData* player = Database::PlayerData();
    if (!player) return;
    const int diamonds = TutorialStepScript::IdleRushDiamonds(world.service<TimeManager>());
    // A price equal to the balance is accepted. When the player is short, nothing changes: the end
    // date stays and no purchase action is sent.
    if (diamonds > player->Diamonds()) {
        eng::Log::info("[TutorialStepScript] The rush costs " + std::to_string(diamonds) +
                       " diamonds and the player has " + std::to_string(player->Diamonds()) +
                       ": the run goes on");
        return;
    }
    // A price of 0 skips the spending but still ends the run and reports the purchase.
    if (diamonds > 0) player->SpendDiamonds(diamonds, "idle_game_rush");
    if (KingdomSaveData* kingdom = player->GetKingdom()) kingdom->setIdleGameEndDate("");
    // The rush is reported as TIME although diamonds pay for it; handlers that branch on the
    // currency must expect that.
    pw::Cloud::set(CLOUD::CURRENCY_TYPE, std::any(CURRENCY_TYPE::TIME));
    ConstantsEvent::dispatchPurchaseAction();
}

// The collection on the trucks (or recipes), unless it is open.
void openCollection(eng::World& world, InventoryItemType type) {
    // With the collection already open, the selected type is left as it is and no analytics event
    // is logged, so calling this again is harmless to the open screen.
    if (flows::isOpen(ScreenKey::UpgradeScreen)) return;
    ScreenUpgradeBase::SelectedType = type;
    ConstantsEvent::dispatchFlow(FLOW::UPGRADE_OPEN);
    logOpenCollection();
}

// The match lessons start the turn as they open: the turn's timer then
// runs (or holds, in the first two lessons) under the popup.
void startTurn(eng::World& world) {
    // Does nothing when the world has no match players.
    if (PlayerManager* players = MatchContext::PlayersIn(world)) players->OnTurnIntermissionClose();
}

}  // namespace

// Runs the opening side effects of a step; steps without a case open with none. Selections are
// written before the flow that opens their screen, and completion is raised through the timer
// after it.
void TutorialStepScript::OnOpen(TUTORIAL_STEP step, ScreenTutorialPopup& popup) {
    eng::World& world = popup.world();
    switch (step) {
        case Step::GAMEPLAY_BASICS:
        case Step::KINGDOM_2_TUTORIAL:
        case Step::KINGDOM_4_TUTORIAL:
            ScreenTutorialPopup::BeginTutorialStep.raise();
            popup.ReleaseInput();
            startTurn(world);
            break;
        case Step::GAMEPLAY_TURN_TIMER:
            // Unlike the other match lessons, this one does not start a turn.
            ScreenTutorialPopup::BeginTutorialStep.raise();
            break;
        case Step::GAMEPLAY_RECIPE:
            ScreenTutorialPopup::BeginTutorialStep.raise();
            startTurn(world);
            break;
        case Step::IDLE_GAME_OVERVIEW_2:
            if (const SeasoningTypeAndCost* cost = firstIdleCost()) {
                const Save::PlayerData* player = Database::PlayerData();
                const int owned = player ? player->GetSeasoningCount(cost->TileType()) : 0;
                // Shows owned against needed, for example "5/5" when the player holds 5 and the
                // run costs 5.
                popup.SetCalloutText(step, true,
                                     std::to_string(owned) + "/" + std::to_string(cost->Cost()),
                                     &kAffordable);
            }
            break;
        case Step::IDLE_GAME_OVERVIEW_4: {
            Save::PlayerData* player = Database::PlayerData();
            const KingdomSaveData* kingdom = player ? player->GetKingdom() : nullptr;
            const TruckSaveData* truck = kingdom ? kingdom->GetTruck() : nullptr;
            // A missing player, kingdom or truck gives "+0" instead of failing.
            popup.SetCalloutText(step, true,
                                 "+" + std::to_string(truck ? truck->CalculateIdlePayout() : 0));
            break;
        }
        case Step::TRUCK_UPGRADE_3:
            openCollection(world, InventoryItemType::Truck);
            break;
        case Step::TRUCK_UPGRADE_4:
            // The end of TRUCK_UPGRADE_3 normally has this screen open already, and then both the
            // opening and the completion are skipped. Otherwise, as when the lesson starts here,
            // the collection is opened first and the truck's details on top of it.
            if (const std::optional<int> truck = LessonTruck();
                truck && !flows::isOpen(ScreenKey::SecondaryUpgradeScreen)) {
                openCollection(world, InventoryItemType::Truck);
                CollectionSelection::Of(world).detailItem = {InventoryItemType::Truck, *truck};
                ConstantsEvent::dispatchFlow(FLOW::UPGRADE_SECONDARY_OPEN);
                completeStepSoon(world);
            }
            break;
        case Step::RECIPE_UPGRADE:
        case Step::RECIPE_UPGRADE_2:
            // The price is written whether or not the comparison is already open; the opening
            // below depends on that check.
            if (step == Step::RECIPE_UPGRADE_2)
                if (const RecipeData* recipe = lessonRecipeData())
                    popup.SetCalloutText(step, false, std::to_string(recipe->UpgradeCost()));
            if (const std::optional<int> recipe = LessonRecipe();
                recipe && !flows::isOpen(ScreenKey::UpgradeComparison)) {
                openCollection(world, InventoryItemType::Recipe);
                CollectionSelection::Of(world).comparisonItem = {InventoryItemType::Recipe,
                                                                 *recipe};
                ConstantsEvent::dispatchFlow(FLOW::UPGRADE_COMPARISON_OPEN);
                completeStepSoon(world);
            }
            break;
        default:
            break;
    }
}

// Payments happen here, when the last page is done, and not in OnClose, which hands out the
// rewards that fund them.
void TutorialStepScript::OnEndOfLastPage(TUTORIAL_STEP step, ScreenTutorialPopup& popup) {
    eng::World& world = popup.world();
    switch (step) {
        case Step::IDLE_GAME_OVERVIEW_2:
            payIdleRun();
            break;
        case Step::IDLE_GAME_OVERVIEW_4:
            rushIdleRun(world);
            break;
        case Step::TRUCK_UPGRADE_3:
            if (const std::optional<int> truck = LessonTruck()) {
                CollectionSelection::Of(world).detailItem = {InventoryItemType::Truck, *truck};
                ConstantsEvent::dispatchFlow(FLOW::UPGRADE_SECONDARY_OPEN);
                completeStepSoon(world);
            }
            break;
        case Step::TRUCK_UPGRADE_4:
            // The result of payCoins is ignored: a player who is short keeps their coins and the
            // lesson continues.
            if (const TruckData* truck = lessonTruckData())
                payCoins(truck->UpgradeCost(), "The truck's level");
            break;
        case Step::RECIPE_UPGRADE_2:
            if (const RecipeData* recipe = lessonRecipeData())
                payCoins(recipe->UpgradeCost(), "The recipe's level");
            break;
        default:
            break;
    }
}

void TutorialStepScript::OnClose(TUTORIAL_STEP closed, TUTORIAL_STEP next,
                                 ScreenTutorialPopup& popup) {
    eng::World& world = popup.world();
    Save::PlayerData* player = Database::PlayerData();
    // Without a player nothing below runs, including the signals and flows that would chain the
    // next step.
    if (!player) return;
    (void)next;
    switch (closed) {
        case Step::SELECT_TRUCK:
            // Finding a match teaches nothing of its own.
            player->setTutorialStep(Step::COIN_FLIP);
            break;
        case Step::COIN_FLIP:
        case Step::GAMEPLAY_TURN_TIMER:
        case Step::GAMEPLAY_RECIPE:
            ScreenTutorialPopup::CompleteTutorialStep.raise();
            break;
        case Step::GAMEPLAY_BASICS:
        case Step::IDLE_GAME_OVERVIEW_2:
        case Step::TRUCK_UPGRADE_3:
        case Step::RECIPE_UPGRADE_2:
            openNextPopupSoon(world);
            break;
        case Step::FTUE_REWARD_CHECKPOINT_1: {
            // A player who already levelled the first truck or its recipe
            // skips the idle and upgrade lessons.
            InventoryData* inventory = Database::InventoryData();
            // Only kingdom 0 is looked at. A missing kingdom, truck or recipe save counts as not
            // levelled. Either level is enough: a level 1 truck with a level 2 recipe jumps to
            // TRUCK_EQUIP.
            const KingdomSaveData* first = inventory ? inventory->kingdoms().get(0) : nullptr;
            const TruckSaveData* truck = first && first->HasTruck()
                                             ? inventory->trucks().get(first->AssignedTruckID())
                                             : nullptr;
            const TruckData* data = truck ? truck->ManifestData() : nullptr;
            const RecipeSaveData* recipe =
                data ? inventory->recipes().get(data->DefaultRecipeID()) : nullptr;
            if ((truck && truck->Level() > 1) || (recipe && recipe->Level() > 1))
                player->setTutorialStep(Step::TRUCK_EQUIP);
            break;
        }
        case Step::IDLE_GAME_OVERVIEW:
            // Grants exactly one run's cost, which payIdleRun takes at the end of
            // IDLE_GAME_OVERVIEW_2. Without a cost entry there is neither a reward nor a chained
            // popup.
            if (const SeasoningTypeAndCost* cost = firstIdleCost())
                rewardThenPopup(REWARD_TYPE::SEASONING,
                                {static_cast<int>(cost->TileType()), cost->Cost()});
            break;
        case Step::IDLE_GAME_OVERVIEW_3:
            rewardThenPopup(REWARD_TYPE::DIAMOND, {10});
            break;
        case Step::TRUCK_UPGRADE:
            // Grants more than TRUCK_UPGRADE_4 takes: with costs of 50 and 100 the reward is 150,
            // the lesson pays 50 and 100 stays with the player.
            if (const TruckData* truck = lessonTruckData())
                rewardThenPopup(REWARD_TYPE::COIN,
                                {truck->UpgradeCost() + truck->GetUpgradeCost(2)});
            break;
        case Step::RECIPE_UPGRADE:
            // Matches the price taken at the end of RECIPE_UPGRADE_2, so the pair leaves the
            // balance unchanged if the cost stays the same in between.
            if (const RecipeData* recipe = lessonRecipeData())
                rewardThenPopup(REWARD_TYPE::COIN, {recipe->UpgradeCost()});
            break;
        case Step::RECIPE_UPGRADE_3:
            // The step moves on before the comparison closes, so whatever reacts to the close flow
            // already reads TRUCK_EQUIP.
            player->setTutorialStep(Step::TRUCK_EQUIP);
            ConstantsEvent::dispatchFlow(FLOW::UPGRADE_COMPARISON_CLOSE);
            break;
        case Step::KINGDOM_UNLOCK:
            ConstantsEvent::dispatchFlow(FLOW::PROGRESSION_REWARDS_CLOSE);
            break;
        case Step::KINGDOM_2_TUTORIAL:
        case Step::KINGDOM_4_TUTORIAL:
            // Completion is delayed here, unlike the other match lessons, which raise it directly
            // or chain another popup.
            completeStepSoon(world);
            break;
        default:
            break;
    }
}

}  // namespace app
