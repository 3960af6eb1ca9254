// A developer's way into a campaign level while the campaign screens are
// not there: the console command `level <city> <level>` makes that level of
// the city the player's current one and plays it through the campaign's
// own flow (the single-player scene, its objectives row and end screen),
// starting the match where the level's intro would.
#pragma once

#include <string>
#include <vector>

#include "engine/subscription.h"

namespace app {

class CampaignLevelCommand {
public:
    static constexpr const char* kCommand = "level";

    // Starts now; false with the reason when it cannot (no player record, a
    // match running, no such city or level).
    static bool Start(int city, int level, std::string* why = nullptr);
    static std::string Run(const std::vector<std::string>& args);
    // Once per run.
    static void Register();

private:
    static inline eng::Subscription play_;
};

}  // namespace app
