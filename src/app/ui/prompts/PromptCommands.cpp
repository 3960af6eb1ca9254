/*
 * Registers four console commands that reach game states without playing to them. "flow" raises a
 * flow by name, "prompt" and "quickbuy" first store what is on offer and then raise the flow that
 * opens the screen, and "give" edits the save records directly. Arguments arrive as text and go
 * through the small parsers above the registration, which turn missing or unreadable input into an
 * empty result or a fallback.
 */
#include "app/ui/prompts/PromptCommands.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/common/ConstantsEvent.h"
#include "app/common/FLOW.h"
#include "app/data/Database.h"
#include "app/data/TimeManager.h"
#include "app/data/WorldData.h"
#include "app/data/save/InventoryData.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/TruckSaveData.h"
#include "app/ui/prompts/PurchaseHandOver.h"
#include "app/ui/prompts/ScreenQuickBuyPopup.h"
#include "engine/world.h"
#include "pw/debug/CLI.h"

namespace app::prompts {

namespace {

using pw::Parlowen::CLI;

// Compares the exact name, case included, against each value from 0 to kFlowCount - 1. An unknown
// name gives an empty optional, which the command answers with its usage text.
std::optional<FLOW> flowNamed(const std::string& name) {
    for (int i = 0; i < kFlowCount; ++i)
        if (flowName(static_cast<FLOW>(i)) == name) return static_cast<FLOW>(i);
    return std::nullopt;
}

// The search ends at SINGLE_PLAYER_TURNS, inclusive. A currency added after it in the enum would
// not be found until this bound is moved.
std::optional<CURRENCY_TYPE> kindNamed(const std::string& name) {
    for (std::int32_t i = 0; i <= static_cast<std::int32_t>(CURRENCY_TYPE::SINGLE_PLAYER_TURNS);
         ++i)
        if (currencyTypeName(static_cast<CURRENCY_TYPE>(i)) == name)
            return static_cast<CURRENCY_TYPE>(i);
    return std::nullopt;
}

// Reads the leading digits and ignores the rest: "12abc" gives 12 and "-3" gives -3. A missing
// argument, text such as "abc" or a number too large for an int leaves the fallback.
int number(const std::vector<std::string>& args, std::size_t at, int fallback) {
    if (args.size() <= at) return fallback;
    int value = fallback;
    const std::string& text = args[at];
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

// The "give" command keeps a reference to this world, so the world must outlive the registered
// commands.
void RegisterCommands(eng::World& world) {
    CLI::RegisterCommand("flow", [](const std::vector<std::string>& args) {
        const std::optional<FLOW> flow = args.empty() ? std::nullopt : flowNamed(args.front());
        if (!flow) {
            CLI::Print("Usage: flow <FLOW name>, e.g. flow QUICK_BUY_POPUP_OPEN");
            return;
        }
        ConstantsEvent::dispatchFlow(*flow);
        CLI::Print("Raised " + args.front());
    });
    CLI::RegisterCommand("prompt", [](const std::vector<std::string>& args) {
        // Matches only when "replay" stands alone. With more arguments the word is looked up as a
        // currency name instead.
        if (args.size() == 1 && args.front() == "replay") {
            // The campaign map's replay of a failed level, paid in coins.
            PurchaseHandOver::Ask(CURRENCY_TYPE::SINGLE_PLAYER_REPLAY);
            ConstantsEvent::dispatchFlow(FLOW::PROMPT_PURCHASE_WITH_COINS_OPEN);
            CLI::Print("Asked for a replay");
            return;
        }
        const std::optional<CURRENCY_TYPE> kind =
            args.empty() ? std::nullopt : kindNamed(args.front());
        if (!kind) {
            CLI::Print("Usage: prompt <COIN|SEASONING|SAUCE|TIME|...> [kingdom] [coins]");
            return;
        }
        // The request is stored before the flow opens the prompt. "prompt SAUCE 2 50" asks with
        // kingdom 2 and 50 coins, "prompt SAUCE" with -1 and 0.
        PurchaseHandOver::Ask(*kind, number(args, 1, -1), number(args, 2, 0));
        ConstantsEvent::dispatchFlow(FLOW::PROMPT_PURCHASE_WITH_DIAMONDS_OPEN);
        CLI::Print("Asked for " + args.front());
    });
    CLI::RegisterCommand("quickbuy", [](const std::vector<std::string>& args) {
        const std::string kind = args.empty() ? std::string() : args.front();
        // Starts as Recipe, so "recipe" needs no branch of its own; the last test only turns away
        // other words, including an empty one.
        InventoryItemType type = InventoryItemType::Recipe;
        if (kind == "truck")
            type = InventoryItemType::Truck;
        else if (kind == "outfit")
            type = InventoryItemType::Outfit;
        else if (kind != "recipe") {
            CLI::Print("Usage: quickbuy <recipe|truck|outfit> <id>");
            return;
        }
        // Set before the flow is raised, so the popup finds its item when it opens. A missing id
        // counts as 0.
        ScreenQuickBuyPopup::SelectedItem = {type, number(args, 1, 0)};
        ConstantsEvent::dispatchFlow(FLOW::QUICK_BUY_POPUP_OPEN);
        CLI::Print("Offering " + kind);
    });
    CLI::RegisterCommand("give", [&world](const std::vector<std::string>& args) {
        Save::PlayerData* player = Database::PlayerData();
        const std::string what = args.empty() ? std::string() : args.front();
        // Means an amount for the currencies but an id for idle, kingdom and truck. Left out it is
        // 0, so "give truck" acts on truck 0.
        const int amount = number(args, 1, 0);
        if (!player) {
            CLI::Print("No player record yet");
        } else if (what == "coins") {
            player->setCoins(player->Coins() + amount);
        } else if (what == "diamonds") {
            player->EarnDiamonds(amount);
        } else if (what == "exp") {
            player->setExp(player->Exp() + static_cast<float>(amount));
        } else if (what == "sauce") {
            player->setSauce(player->Sauce() + amount);
        } else if (what == "idle") {
            // Kingdom `amount` sends its truck (truck 0 when it has none) on a run.
            InventoryData* inventory = Database::InventoryData();
            // An unknown kingdom does nothing here, whereas "give kingdom" and "give truck" test
            // the id in their conditions and so fall through to the usage text.
            if (inventory && Database::Kingdoms().get(amount)) {
                KingdomSaveData& kingdom = inventory->GetKingdomData(amount);
                if (kingdom.AssignedTruckID() == -1) {
                    // The link is stored on both sides, kingdom on the truck and truck on the
                    // kingdom, so both are written before the timer starts. A kingdom that already
                    // has a truck keeps it.
                    inventory->GetTruckData(0).setAssignedKingdomID(amount);
                    kingdom.setAssignedTruckID(0);
                }
                if (TimeManager* time = world.service<TimeManager>())
                    time->SetIdleGameStartTimer(amount);
            }
        } else if (what == "kingdom" && Database::InventoryData() &&
                   Database::Kingdoms().get(amount)) {
            // Kingdoms unlock by their stars; this skips the matches.
            Database::InventoryData()->GetKingdomData(amount).setUnlocked(true);
        } else if (what == "truck" && Database::InventoryData() && Database::Trucks().get(amount)) {
            TruckSaveData& truck = Database::InventoryData()->GetTruckData(amount);
            // Unlocked and owned are separate flags, and the command sets both.
            truck.setUnlocked(true);
            truck.setOwned(true);
        } else if (what == "tutorials") {
            // Every lesson of the tutorial script counted as done, but the
            // first match's reward checkpoint, which that match earns (until
            // then kingdom 0 plays the computer).
            std::vector<TUTORIAL_STEP> done{TUTORIAL_STEP::TRUCK_UPGRADE_2};
            // Walks the steps by number, from 0 through KINGDOM_4_TUTORIAL. A lesson numbered
            // above that has to be listed by hand, as in the initial list.
            for (int step = 0; step <= static_cast<int>(TUTORIAL_STEP::KINGDOM_4_TUTORIAL); ++step)
                if (step != static_cast<int>(TUTORIAL_STEP::FTUE_REWARD_CHECKPOINT_1))
                    done.push_back(static_cast<TUTORIAL_STEP>(step));
            // Replaces the whole list of completed lessons instead of adding to it.
            player->setTutorialsCompleted(std::move(done));
            // With what the idle lesson grants: one run's first seasoning.
            if (const KingdomSaveData* kingdom = player->GetKingdom())
                if (const WorldData* world = kingdom->ManifestData();
                    world && !world->SeasoningTypeAndCostList().empty()) {
                    // Here world is the kingdom's own data and hides the engine world captured by
                    // the command. The first entry supplies both the type and the amount: a cost
                    // of 5 grants 5 of that seasoning.
                    const SeasoningTypeAndCost& cost = world->SeasoningTypeAndCostList().front();
                    player->ModifySeasoningCount(cost.TileType(), cost.Cost());
                }
            // One past the last step of the loop, so the current step is none of the lessons just
            // marked as done.
            player->setTutorialStep(static_cast<TUTORIAL_STEP>(
                static_cast<int>(TUTORIAL_STEP::KINGDOM_4_TUTORIAL) + 1));
        } else {
            CLI::Print(
                "Usage: give <coins|diamonds|exp|sauce> <amount>, give idle <kingdom>, "
                "give kingdom <id>, give truck <id>, give tutorials");
        }
    });
}

}  // namespace app::prompts
