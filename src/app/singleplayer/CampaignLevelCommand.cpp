/*
 * Checks a city and level typed at the console, makes them the current ones and hands over to the
 * campaign's flow. Register ties the command to Run, which parses the two arguments and calls
 * Start; Start does the checks and the state changes. A refusal travels back as text through the
 * why pointer and is printed in place of the success line.
 */
#include "app/singleplayer/CampaignLevelCommand.h"

#include <charconv>

#include "app/common/AppState.h"
#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/data/Database.h"
#include "app/data/save/PlayerData.h"
#include "app/match/LevelManager.h"
#include "app/match/MatchContext.h"
#include "engine/log.h"
#include "engine/world.h"
#include "pw/debug/CLI.h"

namespace app {

namespace {

// Returns false so that a check can store its reason and leave in one statement; a null why drops
// the reason.
bool campaignRefuse(std::string* why, std::string reason) {
    if (why) *why = std::move(reason);
    return false;
}

bool campaignNumber(const std::string& text, int& out) {
    // The whole text must be one number: "12" passes, while "12x", "+3" and a value too large for
    // int fail. "-1" parses and is left to the range checks in Start.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

}  // namespace

bool CampaignLevelCommand::Start(eng::World& world, int city, int level, std::string* why) {
    Save::PlayerData* player = Database::PlayerData();
    LevelManager* levels = world.service<LevelManager>();
    if (!player || !levels) return campaignRefuse(why, "The game has not finished loading");
    if (MatchContext::RootIn(world)) return campaignRefuse(why, "A match is running");
    if (city < 0 || city >= LevelManager::kCityCount)
        return campaignRefuse(why, "No city " + std::to_string(city));
    const int count = static_cast<int>(levels->LunchBreakLevels(city).size());
    // Cities count from 0 but levels from 1: with 20 levels, 20 is accepted while 0 and 21 are
    // refused.
    if (level < 1 || level > count)
        return campaignRefuse(
            why, "City " + std::to_string(city) + " has levels 1.." + std::to_string(count));
    // The refusals above come before the first write, so they leave the current city and zone as
    // they were.
    player->setLunchBreakCityID(city);
    // Load1PLevelData is given only the city, so the zone has to be set before that call.
    ConstantsApp::singlePlayerZoneId = level;
    if (!levels->Load1PLevelData(city)) return campaignRefuse(why, "The level could not be loaded");
    AppState::isSinglePlayerFlow = true;
    AppState::FullStateData.reset();
    eng::Log::info("[CampaignLevel] City " + std::to_string(city) + ", level " +
                   std::to_string(level));
    // As the level confirm's play button: the intro replaces the open
    // screens and loads the level.
    ConstantsEvent::dispatchFlow(FLOW::SINGLE_PLAYER_PLAY_FROM_MENU);
    return true;
}

std::string CampaignLevelCommand::Run(eng::World& world, const std::vector<std::string>& args) {
    int city = -1, level = -1;
    if (args.size() != 2 || !campaignNumber(args[0], city) || !campaignNumber(args[1], level))
        return "Usage: level <city> <level>";
    std::string why;
    return Start(world, city, level, &why) ? "Starting level " + args[1] + " of city " + args[0]
                                           : why;
}

void CampaignLevelCommand::Register(eng::World& world) {
    // The handler keeps this object and the world by reference, so both must live as long as the
    // command can be run.
    pw::Parlowen::CLI::RegisterCommand(kCommand,
                                       [this, &world](const std::vector<std::string>& args) {
                                           pw::Parlowen::CLI::Print(Run(world, args));
                                       });
}

}  // namespace app
