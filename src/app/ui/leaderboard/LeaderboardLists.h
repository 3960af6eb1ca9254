// Building the two kingdom leaderboard lists from what the server sent:
// the global list is padded to 50 rows with computer-opponent profiles of
// the bot manifest (each bot once, scores drawn around the player's stars
// from the unseeded "def" stream, so every opening shows others), the
// friends list to 10 with anonymous "????" rows. The player's own cell is
// added when the server did not list it, and never twice. Lists sort by
// stars, best first.
#pragma once

#include <string>
#include <vector>

#include "app/ui/leaderboard/LeaderboardCell.h"

namespace app {

struct BotProfile {
    std::string name;     // shown as written
    std::string picture;  // sprite path
};

namespace LeaderboardLists {

constexpr int kGlobalRows = 50;
constexpr int kFriendRows = 10;
constexpr const char* kAnonymousName = "????";

// Appends bots until the list holds 50 rows counting one place for the
// player (49 bots with no records). With fewer bots than that the list
// stops when they run out.
void FillWithBotsGlobal(std::vector<LeaderboardCell>& list, std::vector<BotProfile> bots,
                        int playerStars);
// Appends "????" rows scored 0 until 10 rows counting one place for the player.
void FillWithBotsLocal(std::vector<LeaderboardCell>& list);
bool HasPlayer(const std::vector<LeaderboardCell>& list);
// The player's own cell unless the list already holds one.
void AddPlayerOnce(std::vector<LeaderboardCell>& list, const std::string& name, int stars,
                   const std::string& picture);
void SortByScore(std::vector<LeaderboardCell>& list);
// The bot manifest's profiles, in manifest order.
std::vector<BotProfile> ManifestBots();

}  // namespace LeaderboardLists

}  // namespace app
