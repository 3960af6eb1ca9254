/*
 * Works out what a finished match pays and writes it straight into the player's record and the
 * current kingdom. FirstPass settles the shown seasoning, the bonus, coins, diamonds and stars and
 * keeps them in the object; VideoPass credits those stored amounts again, so it refuses to run
 * before FirstPass. Each pass has its own flag and runs at most once per object. Credited coin,
 * star and win totals go through a clamping sum, so they stop at the int limits instead of
 * wrapping.
 */
#include "app/ui/endgame/EndGameRewards.h"

#include <algorithm>
#include <climits>

#include "app/data/RemoteSettingsData.h"
#include "app/data/Scaling.h"
#include "app/data/TUTORIAL_STEP.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/PlayerData.h"

namespace app {

namespace {

// Adds in 64 bits first, since overflowing an int is undefined; INT_MAX plus 1 comes back as
// INT_MAX, not as a negative balance.
int endGameSum(int a, int b) {
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) + b, INT_MIN, INT_MAX));
}

void endGameAddCoins(Save::PlayerData& player, int coins) {
    if (coins != 0) player.setCoins(endGameSum(player.Coins(), coins));
}

}  // namespace

EndGameRewardSettings EndGameRewardSettings::From(const RemoteSettingsData& remote, int kingdomId) {
    EndGameRewardSettings s;
    s.winCoins = remote.WinningPlayerRewardCoins();
    s.winDiamonds = remote.WinningPlayerRewardDiamonds();
    s.winSeasonings = remote.WinningPlayerRewardSeasonings();
    s.loseCoins = remote.LosingPlayerRewardCoins();
    s.loseSeasonings = remote.LosingPlayerRewardSeasonings();
    s.numWinsToEarnDiamonds = remote.NumWinsToEarnDiamonds();
    s.starsPerWin = remote.StarsPerWin();
    s.starsPerLoss = remote.StarsPerLoss();
    s.winStreak = remote.WinStreak();
    s.winStreakStarBonus = remote.WinStreakStarBonus();
    s.rematchWinStreakBonus = remote.RematchWinStreakBonus();
    s.kingdomFactor = remote.WorldRewardsScaleFactor(kingdomId);
    return s;
}

// With cadence 3, a count of 0, 3 or 6 earlier wins pays, which is the first, fourth and seventh
// win. The early return also keeps the modulo from dividing by zero.
bool EndGameRewards::EarnsDiamonds(int winsBefore, int cadence) {
    if (cadence <= 0) return winsBefore == 0;
    return winsBefore % cadence == 0;
}

bool EndGameRewards::WinStreakEnabled(const Save::PlayerData& player, int winStreak) {
    if (player.KingdomID() == 0) {
        switch (player.TutorialStep()) {
            case TUTORIAL_STEP::FTUE_REWARD_CHECKPOINT_1:
            case TUTORIAL_STEP::IDLE_GAME_OVERVIEW:
            case TUTORIAL_STEP::TRUCK_UPGRADE:
            case TUTORIAL_STEP::RECIPE_UPGRADE:
            case TUTORIAL_STEP::TRUCK_EQUIP:
            case TUTORIAL_STEP::FTUE_REWARD_CHECKPOINT_5:
                return false;
            default:
                break;
        }
    }
    // Expects the current win to be counted already, as FirstPass does before asking. A longer
    // streak passes too: with winStreak 3, wins three, four and five in a row each return true.
    return player.ConsecutiveWins() >= winStreak;
}

// Credits each collected type but returns only the count of the shown one, for the label. It
// compares with shownSeasoning_, so that field must be set before the call.
int EndGameRewards::creditCollected(const EndGameMatchFacts& facts, Save::PlayerData& player) {
    int shown = 0;
    for (const auto& [type, count] : facts.collected) {
        if (type == SeasoningTileType::None || count <= 0) continue;
        player.ModifySeasoningCount(type, count);
        if (type == shownSeasoning_) shown = endGameSum(shown, count);
    }
    return shown;
}

void EndGameRewards::FirstPass(const EndGameMatchFacts& facts,
                               const EndGameRewardSettings& settings, Save::PlayerData& player) {
    if (firstPassDone_) return;
    firstPassDone_ = true;
    shownSeasoning_ =
        facts.seasoningTypes.empty() ? SeasoningTileType::None : facts.seasoningTypes.front();
    numSeasoningEarned = creditCollected(facts, player);
    KingdomSaveData* kingdom = player.GetKingdom();
    const float f = settings.kingdomFactor;
    if (facts.won) {
        // A won rematch doubles the seasoning bonus, coins and diamonds, so 50 coins become 100.
        // The stars are not multiplied; a rematch adds its own star bonus, and only after a won
        // previous match.
        multiplier_ = facts.rematch ? 2 : 1;
        if (facts.rematch && facts.wonPreviousMatch)
            totalStarsWon += ScaleRounded(settings.rematchWinStreakBonus, f);
        seasoningBonus_ = std::max(0, multiplier_ * settings.winSeasonings);
        coinsEarned = std::max(0, multiplier_ * settings.winCoins);
        // Read before setWins raises it, because the diamond cadence counts the wins before this
        // one. Without a kingdom the count is 0, which pays the diamonds.
        const int winsBefore = kingdom ? kingdom->Wins() : 0;
        if (EarnsDiamonds(winsBefore, settings.numWinsToEarnDiamonds))
            diamondsEarned = std::max(0, multiplier_ * settings.winDiamonds);
        if (kingdom) kingdom->setWins(endGameSum(winsBefore, 1));
        // The streak counts this win: the third in a row earns the bonus.
        player.setConsecutiveWins(endGameSum(player.ConsecutiveWins(), 1));
        // The kingdom factor scales the win stars and the rematch bonus, while the streak bonus
        // below is added as it is.
        totalStarsWon += ScaleRounded(settings.starsPerWin, f);
        if (WinStreakEnabled(player, settings.winStreak)) {
            totalStarsWon += settings.winStreakStarBonus;
            winStreakShown = true;
        }
        starParticleAnimationToPlay = 2;
    } else {
        multiplier_ = 1;
        seasoningBonus_ = std::max(0, settings.loseSeasonings);
        coinsEarned = std::max(0, settings.loseCoins);
        player.setConsecutiveWins(0);
        totalStarsWon = ScaleRounded(settings.starsPerLoss, f);
        starParticleAnimationToPlay = 1;
    }
    // Negative settings cannot take stars away: the total is floored at 0 before it reaches the
    // kingdom.
    totalStarsWon = std::max(0, totalStarsWon);
    if (shownSeasoning_ != SeasoningTileType::None) {
        numSeasoningEarned = endGameSum(numSeasoningEarned, seasoningBonus_);
        player.ModifySeasoningCount(shownSeasoning_, seasoningBonus_);
    }
    endGameAddCoins(player, coinsEarned);
    if (diamondsEarned > 0) player.EarnDiamonds(diamondsEarned);
    if (kingdom) kingdom->setStars(endGameSum(kingdom->Stars(), totalStarsWon));
    starsShown = totalStarsWon;
    // After a loss this keeps its initial -1, and the match report sends that value.
    if (facts.won) seasoningsCollected = numSeasoningEarned;
}

bool EndGameRewards::VideoPass(const EndGameMatchFacts& facts, Save::PlayerData& player) {
    if (!firstPassDone_ || videoPassDone) return false;
    videoPassDone = true;
    // Once more what the first pass credited; the wins stay as they are.
    numSeasoningEarned = endGameSum(numSeasoningEarned, creditCollected(facts, player));
    if (shownSeasoning_ != SeasoningTileType::None) {
        numSeasoningEarned = endGameSum(numSeasoningEarned, seasoningBonus_);
        player.ModifySeasoningCount(shownSeasoning_, seasoningBonus_);
    }
    // Credits the single-pass amounts, so it must come before the doubling below: 50 coins are
    // paid once more here, and only then does coinsEarned become 100 for the labels.
    endGameAddCoins(player, coinsEarned);
    if (diamondsEarned > 0) player.EarnDiamonds(diamondsEarned);
    if (KingdomSaveData* kingdom = player.GetKingdom())
        kingdom->setStars(endGameSum(kingdom->Stars(), totalStarsWon));
    coinsEarned = endGameSum(coinsEarned, coinsEarned);
    diamondsEarned = endGameSum(diamondsEarned, diamondsEarned);
    // Only the shown figure doubles; totalStarsWon stays the amount of one pass.
    starsShown = endGameSum(totalStarsWon, totalStarsWon);
    if (facts.won) seasoningsCollected = numSeasoningEarned;
    return true;
}

}  // namespace app
