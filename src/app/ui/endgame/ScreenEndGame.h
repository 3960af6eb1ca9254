// The screen after every two-player match (online, against the computer,
// the tutorial match), opened by END_GAME_OPEN with the results scene and
// the shared currency bar above it.
//
// On its first frame it pays and saves the match (EndGameRewards: every
// reward is credited and saved before anything is shown, so a skipped or
// cut-short reveal loses nothing), counts the game for the kingdom and the
// quests, reports the result and the vote event's point, then plays its
// sequence: the victory or defeat title, one reveal per reward item (a
// seasoning, coins and diamonds flying to the currency bar, which holds
// them back until they land), then the buttons. A tap hurries the title and
// each reveal step. When the reveal ends the kingdom's stars go to the
// game server's leaderboard and the experience is given; once the bar has
// shown it, the quest cards that moved during the match come in one by one.
//
// After a challenge's match it records the result on the challenge's node
// and shows it under the stats (ending the challenge flow, so a rematch or
// the next match costs sauce again).
//
// Continue leaves towards the hub, which then shows the kingdom
// leaderboard (END_GAME_CLOSE), and after a challenge the challenge map. Its other buttons: a
// rematch against the person just played (ScreenEndGameRematch.cpp), a rewarded video that credits
// the rewards once more (its own video only, once), the stats panel, share, and quick purchases of
// the opponent's kit (OpponentItems).
//
// Its effects are particle bursts of the template (ScreenEndGameEffects.cpp):
// the title's star burst, one per revealed item, the seasoning's showing
// that seasoning's frame, the finale's, and confetti wherever the player
// taps. The stats panel slides up with the match's numbers and brings the
// currency bar back while it is open.
//
// The open end screen is its world's service while it lives (autoplay and
// the rematch prompt find it there).
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/challenges/ChallengeRun.h"
#include "app/ui/endgame/EndGameRewards.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "pw/screens/Screen.h"

namespace eng {
class Button;
class CanvasGroup;
class GameObject;
class Label;
class ParticleSystem;
class RectTransform;
}  // namespace eng

namespace app {

class CTABubble;
class DisplayQuest;
class OpponentItems;
class PlayerSpine;
class RematchButton;
class ScreenInventoryDisplay;

class ScreenEndGame : public pw::Screen {
public:
    enum class ScreenEndGameState { SinglePlayer = 0, FromRematch = 1, Normal = 2 };
    enum class END_GAME_REWARD { SEASONING = 0, COINS = 1, STARS = 2, DIAMONDS = 3 };

    static constexpr const char* kWonKey = "endgame_victory";
    static constexpr const char* kLostKey = "endgame_defeated";
    static constexpr const char* kOpponentLeftKey = "endgame_opponent_left";
    static constexpr const char* kDoubledKey = "endgame_rewards_doubled";
    static constexpr const char* kChallengeWonKey = "challenge_node_won";
    static constexpr const char* kChallengeLostKey = "challenge_node_lost";
    static constexpr const char* kFadeTextInTimer = "FadeTextInDelay";
    static constexpr const char* kIntroSequenceTimer = "IntroSequenceDelay";
    static constexpr float kFadeTextInDelay = 1.5f;
    static constexpr float kIntroSequenceDelay = 3.0f;
    static constexpr float kGrowSeconds = 0.2f;
    static constexpr float kSettleSeconds = 0.1f;
    static constexpr float kHoldSeconds = 0.75f;
    static constexpr float kLeaveSeconds = 0.5f;
    static constexpr float kSkipLeaveSeconds = 0.1f;
    static constexpr float kFlightSeconds = 0.45f;
    static constexpr float kFlightStagger = 0.1f;
    static constexpr int kFlyingIcons = 6;
    static constexpr float kStatsWidth = 205;
    static constexpr float kStatsClosedY = -622;
    static constexpr float kStatsSlideSeconds = 0.25f;
    static constexpr int kSeasoningSheetFrames = 25;
    static constexpr float kQuestHoldSeconds = 2.15f;
    static constexpr int kSeasoningSlots = 9;
    static constexpr float kContinueBesideX = 155;

    // Set with the template.
    eng::Label* endText = nullptr;
    eng::CanvasGroup* endTextCanvas = nullptr;
    std::array<eng::Label*, kSeasoningSlots> seasoningRewards{};
    std::array<eng::Label*, kSeasoningSlots> seasoningRewardsStats{};
    eng::Label* coinRewards = nullptr;
    eng::Label* coinRewardsStats = nullptr;
    eng::Label* diamondRewards = nullptr;
    eng::Label* diamondRewardsStats = nullptr;
    eng::Label* winsEarnedRewards = nullptr;
    eng::Label* winsEarnedRewardsStats = nullptr;
    eng::Label* rematchButtonCostText = nullptr;
    eng::Label* winStreakText = nullptr;
    eng::CanvasGroup* buttonCanvas = nullptr;
    eng::CanvasGroup* overlayCanvas = nullptr;
    eng::GameObject* quitButton = nullptr;
    eng::GameObject* earnButton = nullptr;
    eng::GameObject* shareButton = nullptr;
    eng::GameObject* rematchGroup = nullptr;
    eng::Button* rematchButtonControl = nullptr;
    eng::Label* rematchLabel = nullptr;
    OpponentItems* opponentItems = nullptr;
    eng::GameObject* chefParent = nullptr;  // the local player's chef, cheering or clapping
    CTABubble* ctaBubble = nullptr;
    DisplayQuest* questCard = nullptr;
    eng::GameObject* winStreakContainer = nullptr;
    eng::GameObject* statsPanel = nullptr;
    // The match's numbers on the stats panel.
    eng::Label* statsLikes = nullptr;
    eng::Label* statsOpponentLikes = nullptr;
    eng::Label* statsTurns = nullptr;
    eng::Label* statsCustomers = nullptr;
    eng::Label* statsSeasonings = nullptr;
    eng::Label* statsDuration = nullptr;
    eng::GameObject* sauceCont = nullptr;  // moved clear of a notch
    // Effects: each burst object's particle systems play together.
    eng::GameObject* coinBurst = nullptr;
    eng::GameObject* diamondBurst = nullptr;
    std::vector<eng::GameObject*> seasoningBursts;  // the first is used
    std::array<eng::GameObject*, 2> starBursts{};   // after a loss, after a win
    eng::ParticleSystem* confettiParticleSystem = nullptr;
    std::vector<eng::ParticleSystem*> endGameParticleSystems;
    eng::Label* challengeText = nullptr;  // the challenge node's result
    eng::GameObject* challengePanel = nullptr;

    ScreenEndGame();
    ~ScreenEndGame() override;
    void awake() override;
    void start() override;
    void onDestroy() override;
    // A press: confetti where the player touched; the back key only clicks.
    void OnEventInput(pw::INPUT_TYPE type, bool down) override;

    void OnClickContinue();
    void OnClickShare();
    void OnClickEarn();
    void OnClickRematch();
    void OnClickOpenStats();
    void OnClickCloseStats();
    void OnClickSkipAnimationStep();
    bool StatsSliding() const { return statsCoroutine_.running(); }
    // The seasoning burst's sheet frame for a seasoning slot (Ketchup 0 ..
    // Chocolate 8), and its position over the sheet; -1 / 0 outside.
    static int SeasoningBurstFrame(int slot);
    static float SeasoningBurstFramePosition(int slot);

    void SetState(ScreenEndGameState state);
    ScreenEndGameState State() const { return state_; }
    bool IsRematchAvailable() const { return isRematchAvailable_; }
    void setIsRematchAvailable(bool available);
    void PrimeToClose();
    // The rewarded video's pass (once) and its leaderboard write.
    void DispatchAdvertisementReward();
    void UpdateLeaderboard();
    // The first frame's pass, once; false without a finished match.
    bool grantRewards();

    const EndGameRewards& rewards() const { return rewards_; }
    bool won() const { return won_; }
    PlayerSpine* chef() const { return chef_; }
    int coinsEarned() const { return rewards_.coinsEarned; }
    int RematchSauceCost() const { return rematchSauceCost_; }
    const RematchButton& rematchButton() const { return *rematch_; }
    bool IntroAnimationDone() const { return flagIntroAnimationDone_; }
    bool TitlePhase() const { return flagTitleAnimationIn_; }
    int NextAnimationStep() const { return nextAnimationStep_; }
    const std::vector<END_GAME_REWARD>& RewardTypes() const { return rewardTypes_; }
    bool BonusRewardClaimed() const { return bonusRewardClaimed_; }
    int QuestCardsShown() const { return questCardsShown_; }
    // The result of the challenge node this match was played for; none
    // outside a challenge.
    const std::optional<ChallengeRun::Result>& ChallengeResult() const { return challenge_; }

    static void registerType();

private:
    // Reveal (ScreenEndGameReveal.cpp).
    void displayRewards();
    void BeginRewardAnimation();
    eng::Routine DoAnimationIn(int step);
    eng::Routine SkipAnimationStep(int step);
    void RewardAnimationFinished();
    void itemEffect(int step);
    void SpawnEffect(END_GAME_REWARD kind, int numCoins, eng::Vec2 startPos, eng::Vec2 endPos,
                     float startScale, float endScale);
    // Effects (ScreenEndGameEffects.cpp).
    void playSeasoningBurst(int slot);
    void spawnStarBurst();
    void playEndGameParticleSystems();
    void moveAwayFromNotch();
    void showMatchStats();
    eng::Routine slideStats(eng::RectTransform* rect, float toY);
    void releaseHeld(END_GAME_REWARD kind);
    eng::Routine scaleTo(eng::RectTransform* rect, float from, float to, float seconds);
    eng::Routine slideTo(eng::RectTransform* rect, eng::Vec2 to, float seconds);
    eng::Routine fade(eng::CanvasGroup* group, float to, float seconds);
    eng::Routine winStreakBounceIn();
    eng::Routine questProgress();
    void ExpBarFinishUpdate();
    void stopStartTimers();
    ScreenInventoryDisplay* currencyBar() const;

    // Rematch (ScreenEndGameRematch.cpp).
    void AcceptRematch();
    void DeclineRematch();
    void OnRematchRequest();
    void OnMatchDropped();

    void applyLayout();
    void showOpponentItems();
    void showChef();
    void showLabels();
    void reportResult();
    void reportChallenge();
    void showChallenge();
    void sendVotePoint();
    EndGameMatchFacts matchFacts() const;
    void unsubscribe();

    std::unique_ptr<RematchButton> rematch_;
    std::optional<ChallengeRun::Result> challenge_;
    EndGameRewards rewards_;
    ScreenEndGameState state_ = ScreenEndGameState::Normal;
    bool inputLocked_ = false;
    bool isRematchAvailable_ = false;
    bool bonusRewardClaimed_ = false;
    bool flagTitleAnimationIn_ = false;
    bool flagIntroAnimationDone_ = false;
    bool granted_ = false;
    bool won_ = false;
    PlayerSpine* chef_ = nullptr;
    bool finishedRematch_ = false;
    bool expGiven_ = false;
    bool questsStarted_ = false;
    bool videoOpen_ = false;
    int rematchSauceCost_ = 0;
    int likes_ = 0;
    int nextAnimationStep_ = 0;
    int questCardsShown_ = 0;
    std::vector<eng::RectTransform*> rewardRectTransforms_;
    std::vector<END_GAME_REWARD> rewardTypes_;
    std::vector<int> seasoningTypes_;
    std::vector<END_GAME_REWARD> released_;
    std::vector<END_GAME_REWARD> spawned_;
    eng::RoutineHandle rewardAnimationIn_;
    eng::RoutineHandle skipRewardAnimationIn_;
    eng::RoutineHandle endTextFadeOut_;
    eng::RoutineHandle statsCoroutine_;
    eng::GameObject* starWinBurst_ = nullptr;
    std::string fadeTimerId_, introTimerId_;
};

}  // namespace app
