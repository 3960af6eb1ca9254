// The least end-of-match screen, standing in until the results screens are
// built: it opens with the results scene (END_GAME_OPEN) as the end-game
// screen, says who won with the likes scored, pays the match's coins (the
// winner's or the loser's amount), counts the game (not a rematch's), the
// win and its stars for the kingdom and the experience, saves once, and
// Continue withdraws any rematch vote, leaves an online match and returns
// to the hub (END_GAME_RETURN); a call-to-action bubble over Continue comes
// in after a moment. The results screens replace its package.
//
// Rematch: offered after a match against a person whose match the hub
// still holds, and never after a rematch. The button votes (RematchButton)
// and opens the waiting prompt; the opponent's vote opens the answering
// prompt, whose accept votes here and whose decline withdraws. A dropped
// match (the opponent left) hides the button and says so, unless the open
// prompt already does.
#pragma once

#include <memory>

#include "engine/event.h"
#include "pw/screens/Screen.h"

namespace eng {
class Button;
class GameObject;
class Label;
}  // namespace eng

namespace app {

class PlayerSpine;

class RematchButton;
class CTABubble;

class OpponentItems;

class ScreenMatchOver : public pw::Screen {
public:
    static constexpr const char* kWonKey = "endgame_victory";
    static constexpr const char* kLostKey = "endgame_defeated";
    static constexpr const char* kLikesKey = "endgame_likes";
    static constexpr const char* kCoinsKey = "endgame_coins_earned";
    static constexpr const char* kOpponentLeftKey = "endgame_opponent_left";
    static constexpr float kContinueBesideX = 215;
    static constexpr float kBubbleDelay = 1.5f;

    eng::Label* titleText = nullptr;
    eng::Label* likesText = nullptr;
    eng::Label* coinsText = nullptr;
    eng::GameObject* continueObject = nullptr;
    eng::GameObject* chefParent = nullptr;  // the local player's chef, cheering or clapping
    eng::GameObject* rematchGroup = nullptr;
    eng::Button* rematchButtonControl = nullptr;
    eng::Label* rematchLabel = nullptr;
    eng::Label* rematchButtonCostText = nullptr;
    OpponentItems* opponentItems = nullptr;
    CTABubble* ctaBubble = nullptr;  // optional

    ScreenMatchOver();
    ~ScreenMatchOver() override;
    void awake() override;
    void start() override;
    void onDestroy() override;
    void OnClickContinue();
    void OnClickRematch();
    // Pays the match once; the coins paid (0 without a finished match).
    int grantRewards();

    bool won() const { return won_; }
    int coinsEarned() const { return coinsEarned_; }
    bool IsRematchAvailable() const { return rematchAvailable_; }
    int RematchSauceCost() const { return rematchSauceCost_; }
    const RematchButton& rematchButton() const { return *rematch_; }
    // The open end screen is its world's service while it lives (autoplay
    // presses its buttons).

    static void registerType();

    PlayerSpine* chef() const { return chef_; }

private:
    void AcceptRematch();
    void DeclineRematch();
    void OnRematchRequest();
    void OnMatchDropped();
    void applyLayout();
    void showOpponentItems();
    void showChef();
    void unsubscribe();

    std::unique_ptr<RematchButton> rematch_;
    bool granted_ = false;
    bool leaving_ = false;
    bool won_ = false;
    bool finishedRematch_ = false;
    bool rematchAvailable_ = false;
    int rematchSauceCost_ = 0;
    int likes_ = 0;
    int coinsEarned_ = 0;
    PlayerSpine* chef_ = nullptr;
};

}  // namespace app
