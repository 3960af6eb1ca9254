// What the local player earns when a two-player match ends: seasonings,
// coins, diamonds and the kingdom's stars and wins, for a win (the tutorial
// match counts as one) or a loss, and the second pass a rewarded video buys,
// which credits the first pass's amounts once more.
//
// Everything decided is credited by the pass itself and the caller saves
// straight after: a reveal that is skipped, a screen that closes early or a
// process killed mid-reveal loses nothing. The end screen only animates
// what is already in the save (the currency bar holds the coins and
// diamonds back until their icons land).
//
// A pass writes the player record and the current kingdom's record only;
// it neither saves nor calls the quests, so it stays a plain calculation the
// tests can drive with any settings.
#pragma once

#include <utility>
#include <vector>

#include "app/data/SeasoningTileType.h"

namespace app {

class RemoteSettingsData;
namespace Save {
class PlayerData;
}

struct EndGameRewardSettings {
    int winCoins = 50, winDiamonds = 1, winSeasonings = 1;
    int loseCoins = 10, loseSeasonings = 1;
    int numWinsToEarnDiamonds = 3;
    int starsPerWin = 2, starsPerLoss = 1;
    int winStreak = 3, winStreakStarBonus = 3;
    int rematchWinStreakBonus = 5;
    float kingdomFactor = 1.0f;

    static EndGameRewardSettings From(const RemoteSettingsData& remote, int kingdomId);
};

struct EndGameMatchFacts {
    bool won = false;  // a tutorial match counts as won
    bool rematch = false;
    bool wonPreviousMatch = false;
    // The level's seasonings; the first is the one shown.
    std::vector<SeasoningTileType> seasoningTypes;
    // What the local player collected during the match.
    std::vector<std::pair<SeasoningTileType, int>> collected;
};

class EndGameRewards {
public:
    // The shown amounts (labels read "0" for nothing earned).
    int numSeasoningEarned = 0;
    int coinsEarned = 0;
    int diamondsEarned = 0;
    int totalStarsWon = 0;
    // The star total the labels show: doubled after the video pass.
    int starsShown = 0;
    int seasoningsCollected = -1;
    int starParticleAnimationToPlay = 1;
    bool winStreakShown = false;
    bool videoPassDone = false;

    // The diamond cadence: the wins before this one, every `cadence` wins
    // from the first; a cadence of 0 or less pays the first win only.
    static bool EarnsDiamonds(int winsBefore, int cadence);
    // The win-streak gate: never during the first kingdom's reward
    // checkpoints of the tutorial.
    static bool WinStreakEnabled(const Save::PlayerData& player, int winStreak);

    // The first pass (once): credits everything it decides, wins and stars
    // included.
    void FirstPass(const EndGameMatchFacts& facts, const EndGameRewardSettings& settings,
                   Save::PlayerData& player);
    // The rewarded video's pass (once; false when already done or before the
    // first): credits the first pass's amounts once more.
    bool VideoPass(const EndGameMatchFacts& facts, Save::PlayerData& player);

    bool FirstPassDone() const { return firstPassDone_; }
    // The level's seasoning, or None without one.
    SeasoningTileType ShownSeasoning() const { return shownSeasoning_; }

private:
    int creditCollected(const EndGameMatchFacts& facts, Save::PlayerData& player);

    bool firstPassDone_ = false;
    int multiplier_ = 1;
    int seasoningBonus_ = 0;
    SeasoningTileType shownSeasoning_ = SeasoningTileType::None;
};

}  // namespace app
