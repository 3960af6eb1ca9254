// The end of a campaign level (END_GAME_OPEN in the campaign, over the
// results scene): the title (victory or defeat), the level's rating of zero
// to three likes from the moves left, kept on the level's node when it beats
// the best; the game counted for the city; then the reveal: the winner's
// coins pop in and fly to the currency bar, the first to land pays them.
// After the reveal the buttons come in and the experience is granted; once
// the bar has filled it, the city bar bounces and fills (paying a milestone
// through the reward reveal) and the quests that moved pop up one by one.
//
// Next goes on to the city's next level through its intro; Continue goes
// back to the hub (never through the kingdom leaderboard, which belongs to
// two-player matches). A won level offers one rewarded video that pays the
// coins once more: only the video this screen opened counts, so a video
// finished for another screen never claims "rewards doubled" here.
//
// The rating reads the campaign match's own local player (the one the intro
// made); a match with no moves per turn rates as a level left with none.
// A tap hurries the current phase; coins whose flight was hurried are paid
// all the same.
#pragma once

#include <array>
#include <string>

#include "engine/math.h"
#include "engine/routine.h"
#include "pw/screens/Screen.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Label;
class RectTransform;
}  // namespace eng

namespace app {

class Display1PProgressBar;
class DisplayQuest;
class ScreenInventoryDisplay;

class ScreenEndGame1P : public pw::Screen {
public:
    static constexpr float kTitleSeconds = 1.5f;
    static constexpr float kTitleFadeSeconds = 0.25f;
    static constexpr float kStarSeconds = 0.35f;
    static constexpr float kGrowSeconds = 0.2f;
    static constexpr float kSettleSeconds = 0.1f;
    static constexpr float kHoldSeconds = 0.75f;
    static constexpr float kEmptyRevealSeconds = 1.0f;
    static constexpr float kFlightSeconds = 0.45f;
    static constexpr float kFlightStagger = 0.1f;
    static constexpr int kFlyingIcons = 6;
    static constexpr float kQuestHoldSeconds = 2.15f;
    static constexpr const char* kDoubledKey = "endgame_rewards_doubled";

    eng::Label* endText = nullptr;
    std::array<eng::Image*, 3> stars{};
    std::string starSprite = "icons/icon_star";
    eng::GameObject* coinEntry = nullptr;
    eng::Label* coinRewards = nullptr;
    Display1PProgressBar* rewardBar = nullptr;
    eng::GameObject* buttons = nullptr;
    eng::Button* nextLevelButton = nullptr;
    eng::Button* returnButton = nullptr;
    eng::Button* earnButton = nullptr;  // optional: the rewarded video
    DisplayQuest* questCard = nullptr;  // optional
    eng::Image* trophy = nullptr;       // optional: the badge's picture, changed on a loss
    std::string lostSprite = "stage/face_cry";

    // 0 for a lost level, else 3, 2 or 1 by the share of a turn's moves left.
    bool Won() const { return won_; }
    static int CalculateLevelStars(bool won, int movesLeft, int movesPerTurn);

    void awake() override;
    void start() override;
    void update() override;
    void OnEventInput(pw::INPUT_TYPE type, bool down) override;
    void OnClickClose() override { pw::Screen::OnClickClose(); }

    void OnClickNextLevel1P();
    void OnClickContinue();
    void OnClickReturnToChallenge();
    void OnClickEarn();
    void OnClickSkipAnimationStep();
    void PrimeToClose() { inputLocked_ = true; }

    // This screen's own video paid out.
    void DispatchAdvertisementReward();
    void ExpBarFinishUpdate();

    int LikesEarned() const { return likesEarned_; }
    int CoinsEarned() const { return coinsEarned_; }
    bool OffersNextLevel() const { return offersNext_; }
    bool RevealDone() const { return revealDone_; }
    bool BonusRewardClaimed() const { return bonusRewardClaimed_; }
    int QuestCardsShown() const { return questCardsShown_; }

    static void registerType();

private:
    enum class Phase { Title, Reveal, Done };

    void showStar();
    void beginReveal();
    void spawnFlight();
    void grantCoins();
    void finishReveal();
    void layoutButtons();
    ScreenInventoryDisplay* currencyBar() const;
    eng::Routine cityBarBounce();
    eng::Routine slideBar(eng::RectTransform* rect, eng::Vec2 from, eng::Vec2 to, float seconds);
    eng::Routine questPopUps();

    Phase phase_ = Phase::Title;
    bool won_ = false;
    bool inputLocked_ = false;
    bool offersNext_ = false;
    bool coinsGranted_ = false;
    bool flightStarted_ = false;
    bool revealDone_ = false;
    bool expGiven_ = false;
    bool barStarted_ = false;
    bool bonusRewardClaimed_ = false;
    bool videoOpen_ = false;
    int likesEarned_ = 0;
    int coinsEarned_ = 0;
    int starsShown_ = 0;
    int questCardsShown_ = 0;
    float time_ = 0;        // since the first frame
    float revealTime_ = 0;  // since the reveal began
};

}  // namespace app
