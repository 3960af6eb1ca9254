// The rewarded video (ADVERTISEMENT_OPEN / ADVERTISEMENT_CLOSE): asks the
// ad network to show one video and stands behind it with a "video playing"
// card. Only a video the network reports as rewarded raises
// eventDispatchAdvertisementReward, once; the opener grants its own reward.
// Leaving through the close button (or the back key), or the network's
// video closed before its reward, grants nothing and closes the screen; a
// video that fails to show grants nothing either: the player is told
// through the continue prompt and the screen closes. Sound is muted while it is open
// and set back from the player's settings when it goes.
//
// OpenForReward is the safe way to open it: the handler hears the reward of
// that one video only and is dropped when the video screen closes, so a
// later video opened by someone else never pays it.
#pragma once

#include <functional>

#include "engine/event.h"
#include "pw/screens/Screen.h"

namespace eng {
class GameObject;
class Image;
}  // namespace eng
namespace platform {
class Advertising;
struct AdError;
}  // namespace platform

namespace app {

enum class AD_REWARD_TYPE : int { DAILY_REWARD = 0, PVP_REWARD = 1 };

class ScreenAdvertisementMock : public pw::Screen {
public:
    static constexpr const char* kUnavailableKey = "prompt_video_ad_unavailable";
    static inline eng::Event<> eventDispatchAdvertisementReward;

    // Subscribes `onReward` for the next video only and raises
    // ADVERTISEMENT_OPEN.
    static void OpenForReward(std::function<void()> onReward);

    eng::GameObject* clickWall = nullptr;
    eng::GameObject* trayGO = nullptr;
    eng::Image* playingBar = nullptr;  // fills while the video plays

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void OnClickClose() override;

    // The network's answers.
    void RewardedVideoAdRewardedEvent();
    void RewardedVideoAdShowFailedEvent(const platform::AdError& error);
    void OnContinueAction();

    bool rewarded() const { return rewarded_; }

    static void registerType();
    static void resetForTests();

private:
    void unsubscribeService();
    void closeOnce();

    static inline eng::Subscription oneVideo_;  // the opener's, for one video
    platform::Advertising* ads_ = nullptr;
    eng::Subscriptions adEvents_;  // on the service's video events
    bool rewarded_ = false;
    bool closing_ = false;
    bool playing_ = false;
    float playedSeconds_ = 0;
};

}  // namespace app
