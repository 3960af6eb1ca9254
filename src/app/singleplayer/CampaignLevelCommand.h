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

// Held by the application root for the run: the quick intro it sets up for
// its levels lasts as long as it does.
class CampaignLevelCommand {
public:
    static constexpr const char* kCommand = "level";

    // Starts now; false with the reason when it cannot (no player record, a
    // match running, no such city or level).
    bool Start(int city, int level, std::string* why = nullptr);
    std::string Run(const std::vector<std::string>& args);
    // Once per run.
    void Register();

private:
    eng::Subscription play_;
};

}  // namespace app
