/*
 * Turns the words of a console line into one FLOW event. Most first words map straight to a flow,
 * while "shop" and "reward" first prepare what the opened screen will use: the default tab or a
 * queued reward. That preparation also checks the remaining words, and when it fails, the line
 * gets the usage text and no flow is dispatched.
 */
#include "app/ui/shop/EconomyCommand.h"

#include <charconv>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/common/ConstantsEvent.h"
#include "app/data/RewardData.h"
#include "app/data/RewardGrants.h"
#include "app/data/SeasoningTileType.h"
#include "app/ui/ScreenProgressionRewards.h"
#include "app/ui/shop/ScreenIAP.h"
#include "pw/debug/CLI.h"

namespace app {

namespace {

constexpr const char* kUsage =
    "Usage: economy shop [sauce|diamonds|items|specials] | deal | newitem | daily | video | "
    "offerwall | quests | reward <COIN|DIAMOND|SAUCE|CITY|TRUCK|OUTFIT|FOODMOJI|RECIPE> <value> | "
    "reward KINGDOM <kingdom id> <coins> | reward SEASONING <count> [seasoning]";

// Accepts a whole decimal int and nothing else. "12" gives 12 and "-5" gives -5, while "12a",
// "+5", an empty word and a number too large for int give nullopt.
std::optional<int> economyNumber(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Queues one reward for the reveal screen in the values order it reads
// (KINGDOM [id, coins], SEASONING [type, count]); false when the words are
// not one.
bool queueReward(const std::vector<std::string>& args) {
    if (args.size() < 3) return false;
    std::optional<REWARD_TYPE> type;
    // The word must equal the name rewardTypeName gives for a kind, and a kind absent from this
    // list cannot be queued.
    for (REWARD_TYPE known :
         {REWARD_TYPE::COIN, REWARD_TYPE::DIAMOND, REWARD_TYPE::SAUCE, REWARD_TYPE::KINGDOM,
          REWARD_TYPE::CITY, REWARD_TYPE::SEASONING, REWARD_TYPE::TRUCK, REWARD_TYPE::OUTFIT,
          REWARD_TYPE::FOODMOJI, REWARD_TYPE::RECIPE})
        if (rewardTypeName(known) == args[1]) type = known;
    const std::optional<int> value = economyNumber(args[2]);
    if (!type || !value) return false;
    std::vector<int> values{*value};
    if (*type == REWARD_TYPE::KINGDOM) {
        // The coins may be left out and then count as 0, but a fourth word that is not a number
        // refuses the whole command.
        const std::optional<int> coins = args.size() > 3 ? economyNumber(args[3]) : 0;
        if (!coins) return false;
        values.push_back(*coins);
    } else if (*type == REWARD_TYPE::SEASONING) {
        // With no fourth word RewardSeasoning picks the type from an empty list. An unknown name
        // turns into None, which is refused below.
        const SeasoningTileType seasoning =
            args.size() > 3 ? SeasoningTileTypeFromName(args[3]).value_or(SeasoningTileType::None)
                            : RewardSeasoning({});
        if (seasoning == SeasoningTileType::None) return false;
        values = {static_cast<int>(seasoning), *value};
    }
    // Reached only after every check has passed, so a refused line leaves no reward queued.
    ScreenProgressionRewards::InitRewards(*type, values, PROGRESSION_TYPE::OFFER_REWARD);
    return true;
}

// Presets the tab the shop opens on. An empty word succeeds and leaves DefaultTab alone, so the
// shop keeps the tab set last; an unknown word fails without changing it.
bool shopTab(const std::string& word) {
    using Tab = ScreenIAP::TAB_TYPE;
    if (word.empty()) return true;
    if (word == "sauce")
        ScreenIAP::DefaultTab = Tab::Sauce;
    else if (word == "diamonds")
        ScreenIAP::DefaultTab = Tab::Diamond;
    else if (word == "items")
        ScreenIAP::DefaultTab = Tab::Item;
    else if (word == "specials")
        ScreenIAP::DefaultTab = Tab::Special;
    else
        return false;
    return true;
}

}  // namespace

void RegisterEconomyCommand() {
    using pw::Parlowen::CLI;
    CLI::RegisterCommand("economy", [](const std::vector<std::string>& args) {
        const std::string what = args.empty() ? std::string() : args[0];
        const std::string extra = args.size() > 1 ? args[1] : std::string();
        FLOW flow;
        // When the helper fails, the chain runs on to the final else, as no later branch matches
        // the same first word. "shop" with an unknown tab therefore prints the usage.
        if (what == "shop" && shopTab(extra))
            flow = FLOW::IAP_MENU_OPEN;
        else if (what == "deal")
            flow = FLOW::SPECIAL_OFFER_OPEN;
        else if (what == "newitem")
            flow = FLOW::NEW_ITEM_OPEN;
        else if (what == "daily")
            flow = FLOW::DAILY_REWARD_OPEN;
        else if (what == "video")
            flow = FLOW::ADVERTISEMENT_OPEN;
        else if (what == "offerwall")
            flow = FLOW::OFFER_WALL_OPEN;
        else if (what == "quests")
            flow = FLOW::QUEST_LOG_OPEN;
        else if (what == "reward" && queueReward(args))
            flow = FLOW::PROGRESSION_REWARDS_OPEN;
        else {
            CLI::Print(kUsage);
            return;
        }
        ConstantsEvent::dispatchFlow(flow);
        CLI::Print("Opening " + what);
    });
}

}  // namespace app
