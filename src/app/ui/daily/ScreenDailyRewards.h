// The daily-reward popup (DAILY_REWARD_OPEN / DAILY_REWARD_CLOSE), queued by
// the hub when the daily timer has run out. Three cards show today's day of
// the seven-day cycle and the next two with their amounts (remote settings,
// times 1). Collect pays today's amount; the video button pays it twice
// after a watched video (only that video: see ScreenAdvertisementMock).
// Either way the next reward falls due 24 hours after the tap, six coins or
// diamonds fly to the currency bar and the first to land pays, advances the
// day, saves and closes the popup, releasing the hub's next popup.
//
// One payout per visit: once a payout has started, neither button nor a
// second video report starts another. Opened before the reward is due (the
// hub's daily button opens it at any time), it shows when the next reward
// comes, pays nothing and can be closed. A day outside the cycle pays nothing
// (logged) and restarts the cycle. A popup destroyed while its coins fly
// still pays.
#pragma once

#include <array>

#include "engine/routine.h"
#include "pw/screens/Screen.h"

namespace eng {
class GameObject;
class Button;
class Image;
class Label;
class SkeletonAnimation;
}  // namespace eng

namespace app {

class ScreenDailyRewards : public pw::Screen {
public:
    static constexpr int kCards = 3;
    static constexpr int kFlyers = 6;
    static constexpr float kFlightSeconds = 1.0f;
    static constexpr float kFlightStagger = 0.1f;

    struct Card {
        eng::Label* dayText = nullptr;
        eng::Label* amountText = nullptr;
        eng::Image* icon = nullptr;
        // The day's looping card animation; the icon shows without one.
        eng::SkeletonAnimation* animation = nullptr;
    };

    eng::GameObject* clickWall = nullptr;
    eng::GameObject* trayGO = nullptr;
    std::array<Card, kCards> cards{};
    eng::Label* messageText = nullptr;
    eng::Button* collectButton = nullptr;
    eng::Button* videoButton = nullptr;
    eng::GameObject* closeButton = nullptr;  // only while the reward is not due
    bool isClosing = false;
    bool isAnimating = false;

    void start() override;
    void update() override;
    void onDestroy() override;
    void Close() override;
    // A due reward is collected, not closed; one not due yet just closes.
    void OnClickClose() override;

    void CollectDailyReward();
    void OnClickPlayAd();
    void DispatchAdvertisementReward();

    bool granted() const { return granted_; }
    bool due() const { return due_; }

    static void registerType();

private:
    void SpawnEffect(int multiplier);
    eng::Routine fly(eng::GameObject* flyer, float delay, bool first);
    void grant();
    void closeAfterGrant();
    void logReturn(bool doubled) const;
    bool rewardDue();

    int multiplier_ = 1;
    float loopSeconds_ = 0;
    bool payoutStarted_ = false;
    bool granted_ = false;
    bool closed_ = false;
    bool due_ = true;
};

}  // namespace app
