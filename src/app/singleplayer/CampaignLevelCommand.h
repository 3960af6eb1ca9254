// A developer's shortcut into a campaign level: the console command
// `level <city> <level>` makes that level of the city the player's current
// one, loads it as the level confirm would, and plays it through the
// campaign's own flow from the intro on (the single-player scene, its
// objectives row and end screen).
#pragma once

#include <string>
#include <vector>

namespace eng {
class World;
}

namespace app {

// Held by the application root for the run.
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
};

}  // namespace app
