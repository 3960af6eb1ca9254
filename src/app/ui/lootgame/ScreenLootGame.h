// The loot game (LOOT_GAME_OPEN / LOOT_GAME_CLOSE): a timing minigame. A
// fill bar runs up, ever faster, and wraps; Stop pays every reward tier
// whose threshold it has reached. The result lists what was won and, while
// tiers are left, what was missed, with Try again for diamonds (5, 10, 15
// ... a run). A retry starts at the threshold of the highest tier reached
// (at the bottom when none was), never falls below it, and pays only the
// tiers not paid yet in this opening; the reached tiers' pictures grey out.
// Each opening builds fresh run rewards, so an owned truck, recipe or
// outfit is shown and paid as the template's default reward instead.
//
// The tiers, thresholds, speed, default reward and the icon and marker
// layouts are the template's. A template whose tier lists disagree is
// logged and plays with the tiers both lists have.
#pragma once

#include <memory>
#include <vector>

#include "app/data/RewardData.h"
#include "engine/math.h"
#include "pw/screens/Screen.h"

namespace eng {
class GameObject;
class Image;
class Label;
struct Template;
}  // namespace eng

namespace app {

class ScreenLootGame : public pw::Screen {
public:
    static constexpr const char* kSpendReason = "loot_game_try_again";

    // Template objects.
    eng::GameObject* clickWall = nullptr;
    eng::GameObject* trayGO = nullptr;
    eng::GameObject* EndPrompt = nullptr;
    eng::GameObject* EndPromptTop = nullptr;
    eng::GameObject* EndPromptBottom = nullptr;
    // The stop button and what goes with it, shown while the bar runs.
    eng::GameObject* RunPanel = nullptr;
    eng::Label* TryAgainCostText = nullptr;
    eng::GameObject* RewardTransform = nullptr;
    eng::Image* fillbar = nullptr;
    std::shared_ptr<const eng::Template> CollectRewardObject;
    std::shared_ptr<const eng::Template> RewardTierObject;

    // Template values.
    int TryAgainCostMultiplier = 5;
    float speedMultiplier = 0.01f;
    RewardData DefaultReward;
    std::vector<RewardData> rewards;
    std::vector<float> Thresholds;

    // Run state.
    std::vector<RewardData> thisRunRewards;
    float pctFilled = 0;
    float basePct = 0;
    bool isRunning = false;
    int numTries = 1;
    eng::Vec2 endPromptInitialPosition{};
    float rewardImageSize = 0;
    std::vector<eng::GameObject*> collectedRewards;
    std::vector<eng::GameObject*> missedRewards;

    void start() override;
    void update() override;
    void Close() override;
    void OnClickClose() override;

    void DoClickStopBar();
    void OnClickTryAgain();
    void StopLootGame();
    int GetTierAchieved() const;
    const std::vector<RewardData>& GenerateRewardTiers() const { return rewards; }
    // The result row's icons for `tier` tiers reached: the collected ones
    // under EndPromptTop, or the missed ones under EndPromptBottom.
    std::vector<eng::GameObject*> GetRewardObjectList(int tier, bool collected);

    // The pictures of the tier markers, lowest tier first.
    const std::vector<eng::Image*>& tierPictures() const { return tierPictures_; }
    bool showingResult() const { return showingResult_; }

    static void registerType();

private:
    void SetUp();
    void ShowResult(int tier);
    void DestroyIcons(std::vector<eng::GameObject*>& icons);
    int TierCount() const;

    std::vector<eng::Image*> tierPictures_;
    bool showingResult_ = false;
    bool closing_ = false;
};

}  // namespace app
