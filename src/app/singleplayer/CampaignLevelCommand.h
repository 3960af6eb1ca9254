// A developer's way into a campaign level while the campaign screens are
// not there: the console command `level <city> <level>` makes that level of
// the city the player's current one and plays it through the campaign's
// own flow (the single-player scene, its objectives row and end screen),
// starting the match where the level's intro would.
#pragma once

#include <string>
#include <vector>

#include "engine/subscription.h"

namespace eng {
class World;
}

namespace app {

// Held by the application root for the run: the quick intro it sets up for
// its levels lasts as long as it does.
class CampaignLevelCommand {
public:
    static constexpr const char* kCommand = "level";

    // Starts now in the world's game; false with the reason when it cannot
    // (no player record or level chooser, a match running, no such city or
    // level).
    bool Start(eng::World& world, int city, int level, std::string* why = nullptr);
    std::string Run(eng::World& world, const std::vector<std::string>& args);
    // Once per run, for the game's world (which outlives the console).
    void Register(eng::World& world);

private:
    eng::Subscription play_;
};

}  // namespace app
