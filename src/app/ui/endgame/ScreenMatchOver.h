// The least end-of-match screen, standing in until the results screens are
// built: it opens with the results scene (END_GAME_OPEN) as the end-game
// screen, says who won with the likes scored, pays the match's coins (the
// winner's or the loser's amount), counts the game, the win and its stars
// for the kingdom and the experience, saves once, and Continue leaves an
// online match and returns to the hub (END_GAME_RETURN); a call-to-action
// bubble over Continue comes in after a moment. The results screens replace
// its package.
#pragma once

#include "pw/screens/Screen.h"

namespace eng {
class Label;
}

namespace app {

class CTABubble;

class ScreenMatchOver : public pw::Screen {
public:
    static constexpr const char* kWonKey = "endgame_victory";
    static constexpr const char* kLostKey = "endgame_defeated";
    static constexpr const char* kLikesKey = "endgame_likes";
    static constexpr const char* kCoinsKey = "endgame_coins_earned";
    static constexpr float kBubbleDelay = 1.5f;

    eng::Label* titleText = nullptr;
    eng::Label* likesText = nullptr;
    eng::Label* coinsText = nullptr;
    CTABubble* ctaBubble = nullptr;  // optional

    void start() override;
    void OnClickContinue();
    // Pays the match once; the coins paid (0 without a finished match).
    int grantRewards();

    bool won() const { return won_; }
    int coinsEarned() const { return coinsEarned_; }

    static void registerType();

private:
    bool granted_ = false;
    bool leaving_ = false;
    bool won_ = false;
    int likes_ = 0;
    int coinsEarned_ = 0;
};

}  // namespace app
