// The follower bar of a campaign city: the share of its levels cleared, one
// marker per milestone along the bar at its threshold, and a bubble telling
// how few levels remain to the next milestone. After the animated fill that
// follows a finished level it grants the first milestone reached and not yet
// granted, one per layout, through the reward reveal queue. The map shows it
// still (no grant), the end-of-level screen animated.
//
// Every count is of the shown city (the current city + offsetID) and its own
// save record: its granted tier, its thresholds. A marker looks passed
// exactly when its milestone is due, so what the bar shows and what it pays
// agree; a city without milestones shows an empty bar and never a bubble.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/data/RewardData.h"
#include "engine/component.h"

namespace eng {
class GameObject;
class Image;
class Label;
class Template;
}  // namespace eng

namespace app {

class CTABubble;

class Display1PProgressBar : public eng::Component {
public:
    static constexpr const char* TIMER_HIDE_BUBBLE = "timer-hide-bubble";
    static constexpr int kMaxTiers = 5;
    static constexpr float kFillDelay = 0.4f;
    static constexpr float kBubbleSeconds = 3;

    CTABubble* ctaBubble = nullptr;
    eng::Image* followerFillbar = nullptr;
    eng::GameObject* rewards2 = nullptr;
    std::shared_ptr<const eng::Template> rewardObject;
    int offsetID = 0;
    std::vector<std::string> checkerSkins;

    void UpdateCityBGAndInfo(bool pAnimate);
    void ShowCTA(int lastCityID) { CalculateShowCTA(lastCityID, false); }
    // True when a milestone was queued on the reveal screen.
    bool CalculateShowCTA(int cityId, bool flagCheckRewards);
    std::string determineRewardSkin(REWARD_TYPE pType, int cityID) const;
    // The marker icon of a skin.
    static std::string SkinSprite(const std::string& skin);

    int ShownCity() const;
    bool Animating() const { return animating_; }
    eng::GameObject* Marker(int index) const {
        return index >= 0 && index < kMaxTiers ? markers_[static_cast<std::size_t>(index)]
                                               : nullptr;
    }

    void update() override;
    void onDestroy() override;

    static void registerType();

private:
    void layMarker(int index, int city, float x, float y, bool passed);

    std::array<eng::GameObject*, kMaxTiers> markers_{};
    bool animating_ = false;
    bool checkNext_ = false;
    int animCity_ = 0;
    float wait_ = 0;
    float shown_ = 0;
    float target_ = 0;
};

}  // namespace app
