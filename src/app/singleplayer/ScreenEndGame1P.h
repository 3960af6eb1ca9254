// The end of a campaign level (END_GAME_OPEN in the campaign, over the
// results scene): the title (victory or defeat), the level's rating of zero
// to three likes from the moves left, kept on the level's node when it beats
// the best; the game counted for the city; the winner's coins shown and
// granted once; then the buttons and the city bar filling up, which pays a
// milestone reached through the reward reveal. Next goes on to the city's
// next level through its intro; Return goes back to the hub.
//
// The rating reads the campaign match's own local player (the one the intro
// made); a match with no moves per turn rates as a level left with none.
// A tap skips the wait straight to the coins and the buttons.
#pragma once

#include <array>
#include <string>

#include "pw/screens/Screen.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace eng

namespace app {

class Display1PProgressBar;
class Player;

class ScreenEndGame1P : public pw::Screen {
public:
    static constexpr float kTitleSeconds = 1.5f;
    static constexpr float kStarSeconds = 0.35f;
    static constexpr float kCoinSeconds = 0.6f;

    eng::Label* endText = nullptr;
    std::array<eng::Image*, 3> stars{};
    std::string starSprite = "icons/icon_star";
    eng::GameObject* coinEntry = nullptr;
    eng::Label* coinRewards = nullptr;
    Display1PProgressBar* rewardBar = nullptr;
    eng::GameObject* buttons = nullptr;
    eng::Button* nextLevelButton = nullptr;
    eng::Button* returnButton = nullptr;

    // 0 for a lost level, else 3, 2 or 1 by the share of a turn's moves left.
    static int CalculateLevelStars(bool won, int movesLeft, int movesPerTurn);

    void start() override;
    void update() override;
    void OnEventInput(pw::INPUT_TYPE type, bool down) override;
    void OnClickClose() override { pw::Screen::OnClickClose(); }

    void OnClickNextLevel1P();
    void OnClickReturnToChallenge();
    void OnClickSkipAnimationStep();

    int LikesEarned() const { return likesEarned_; }
    int CoinsEarned() const { return coinsEarned_; }
    bool OffersNextLevel() const { return offersNext_; }
    bool RevealDone() const { return revealDone_; }

    static void registerType();

private:
    void showStar();
    void grantCoins();
    void finishReveal();

    bool won_ = false;
    bool inputLocked_ = false;
    bool offersNext_ = false;
    bool coinsGranted_ = false;
    bool revealDone_ = false;
    int likesEarned_ = 0;
    int coinsEarned_ = 0;
    int starsShown_ = 0;
    float time_ = 0;
};

}  // namespace app
