/*
 * Pads, completes and orders lists of leaderboard cells in place. The fills and AddPlayerOnce()
 * append at the end without regard to rank, so SortByScore() has to come after them.
 */
#include "app/ui/leaderboard/LeaderboardLists.h"

#include <algorithm>

#include "app/data/Database.h"
#include "pw/random/Random.h"

namespace app::LeaderboardLists {

void FillWithBotsGlobal(std::vector<LeaderboardCell>& list, std::vector<BotProfile> bots,
                        int playerStars) {
    const int count = static_cast<int>(list.size());
    // One cell already there is taken for the player's and not counted: 0 and 1 cells both ask for
    // 49 bots, 20 cells for 49 - 19 = 30, and 50 or more for none.
    const int wanted = (kGlobalRows - 1) - std::max(count - 1, 0);
    // Negative stars count as 0, which keeps both ranges below in order. With 40 stars an odd row
    // draws from 0 to 140, an even one from 0 to 39.
    const int stars = std::max(playerStars, 0);
    for (int i = 0; i < wanted && !bots.empty(); ++i) {
        const int pick = pw::Random::randomInt(0, static_cast<int>(bots.size()) - 1, "def");
        const BotProfile bot = bots[static_cast<std::size_t>(pick)];
        bots.erase(bots.begin() + pick);
        // Odd rows may pass the player, even rows stay below (0 with no stars).
        const int score = (i % 2 == 1) ? pw::Random::randomInt(0, stars + 100, "def")
                                       : pw::Random::randomInt(0, std::max(stars - 1, 0), "def");
        list.emplace_back(bot.name, score, false, bot.picture);
    }
}

void FillWithBotsLocal(std::vector<LeaderboardCell>& list) {
    const int count = static_cast<int>(list.size());
    const int wanted = (kFriendRows - 1) - std::max(count - 1, 0);
    for (int i = 0; i < wanted; ++i)
        list.emplace_back(kAnonymousName, 0, false, std::string());
}

bool HasPlayer(const std::vector<LeaderboardCell>& list) {
    return std::any_of(list.begin(), list.end(),
                       [](const LeaderboardCell& c) { return c.IsPlayer(); });
}

void AddPlayerOnce(std::vector<LeaderboardCell>& list, const std::string& name, int stars,
                   const std::string& picture) {
    if (!HasPlayer(list)) list.emplace_back(name, stars, true, picture);
}

void SortByScore(std::vector<LeaderboardCell>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const LeaderboardCell& a, const LeaderboardCell& b) {
                         // Strictly greater, as a sort order must be; the stable sort leaves equal
                         // scores in the order they were added.
                         return a.PlayerScore() > b.PlayerScore();
                     });
}

std::vector<BotProfile> ManifestBots() {
    std::vector<BotProfile> out;
    for (const auto& [id, bot] : Database::Bots())
        out.push_back({bot.UntranslatedName(), bot.ProfilePicture()});
    return out;
}

}  // namespace app::LeaderboardLists
