#include "app/ui/shop/EconomyCommand.h"

#include <string>
#include <vector>

#include "app/ConstantsEvent.h"
#include "app/ui/shop/ScreenIAP.h"
#include "pw/debug/CLI.h"

namespace app {

namespace {

constexpr const char* kUsage =
    "Usage: economy shop [sauce|diamonds|items|specials] | deal | newitem | daily | video | "
    "offerwall | quests";

bool shopTab(const std::string& word) {
    using Tab = ScreenIAP::TAB_TYPE;
    if (word.empty()) return true;
    if (word == "sauce") ScreenIAP::DefaultTab = Tab::Sauce;
    else if (word == "diamonds") ScreenIAP::DefaultTab = Tab::Diamond;
    else if (word == "items") ScreenIAP::DefaultTab = Tab::Item;
    else if (word == "specials") ScreenIAP::DefaultTab = Tab::Special;
    else return false;
    return true;
}

}  // namespace

void RegisterEconomyCommand() {
    using pw::Parlowen::CLI;
    CLI::RegisterCommand("economy", [](const std::vector<std::string>& args) {
        const std::string what = args.empty() ? std::string() : args[0];
        const std::string extra = args.size() > 1 ? args[1] : std::string();
        FLOW flow;
        if (what == "shop" && shopTab(extra)) flow = FLOW::IAP_MENU_OPEN;
        else if (what == "deal") flow = FLOW::SPECIAL_OFFER_OPEN;
        else if (what == "newitem") flow = FLOW::NEW_ITEM_OPEN;
        else if (what == "daily") flow = FLOW::DAILY_REWARD_OPEN;
        else if (what == "video") flow = FLOW::ADVERTISEMENT_OPEN;
        else if (what == "offerwall") flow = FLOW::OFFER_WALL_OPEN;
        else if (what == "quests") flow = FLOW::QUEST_LOG_OPEN;
        else {
            CLI::Print(kUsage);
            return;
        }
        ConstantsEvent::dispatchFlow(flow);
        CLI::Print("Opening " + what);
    });
}

}  // namespace app
