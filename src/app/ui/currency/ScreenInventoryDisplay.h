// The currency bar across the top of the hub, the end-of-match screens and
// the purchase prompts: coins, diamonds, the experience bar with the level
// and the next, and buttons to the settings, the avatar editor and the
// shop. It follows the player record's coin, diamond and experience events
// and animates every change after the first display.
//
// It performs the level-ups: when the experience bar fills, the level rises,
// the experience empties and the level's milestone reward is queued for the
// reward reveal (PROGRESSION_REWARDS_OPEN); OnExpBarFinishUpdate follows.
//
// A screen that flies coins or diamonds to the bar holds them back
// (HoldBack) so the bar counts them up as they land (ReleaseHeld); the
// open bar is its world's service for that.
//
// Opened and closed straight through the screen manager by several screens
// as well as by flows; one bar at a time. Unlike other screens it leaves
// the hub's swipes and the input hub alone.
#pragma once

#include "engine/event.h"
#include "engine/routine.h"
#include "pw/screens/Screen.h"

namespace eng {
class GameObject;
class Label;
}  // namespace eng

namespace app {

class ScreenInventoryDisplay : public pw::Screen {
public:
    static constexpr float kCountSeconds = 0.6f;
    static constexpr float kFillDelaySeconds = 0.4f;
    static constexpr float kFillSeconds = 0.6f;
    static constexpr float kAfterFillSeconds = 1.0f;

    static inline eng::Event<> OnExpBarFinishUpdate;

    eng::Label* diamondCountText = nullptr;
    eng::Label* coinCountText = nullptr;
    eng::GameObject* diamondEarnGlow = nullptr;  // shown while the balance counts
    eng::GameObject* coinEarnGlow = nullptr;
    eng::GameObject* xpBar = nullptr;  // fill is its horizontal scale
    eng::Label* currentLevel = nullptr;
    eng::Label* nextLevel = nullptr;
    eng::GameObject* avatarButtonObj = nullptr;
    eng::GameObject* avatarBadge = nullptr;
    bool flagCoinsInit = false;
    bool flagDiamondsInit = false;
    bool flagExpInit = false;
    bool shouldAnimateNotification = false;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void Close() override;

    void OnClickSettings();
    void OnClickAvatarButton();
    void OnClickBuyDiamonds();
    void OnClickBuyCoins();

    float xpFill() const;
    // Shows the balances less these amounts until each is released.
    void HoldBack(int coins, int diamonds);
    void ReleaseHeld(bool diamonds);
    int heldCoins() const { return heldCoins_; }
    int heldDiamonds() const { return heldDiamonds_; }

    static void registerType();

private:
    void onCoins();
    void onDiamonds();
    void onExp();
    void showLevel(int level);
    eng::Routine count(eng::Label* label, eng::GameObject* glow, int target);
    eng::Routine fillRun();

    eng::RoutineHandle coinCount_, diamondCount_;
    int heldCoins_ = 0;
    int heldDiamonds_ = 0;
    float badgeScale_ = 1.0f;
    float badgeTime_ = 0.0f;
};

}  // namespace app
