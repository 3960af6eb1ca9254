// The kingdom leaderboard (LEADERBOARD_OPEN / LEADERBOARD_CLOSE): the
// players of the current kingdom ranked by their stars there, in two tabs.
// The global tab lists the game server's top 50 of "kingdom-N", padded
// with computer-opponent profiles, with a milestone row above the rows it
// tops for every reward tier still ahead; the friends tab the player's and
// mutual friends' records, padded with anonymous rows, with an invitation
// to Facebook friends. A tracker panel names the reward of the milestone
// the list is scrolled to, and a bubble cheers on a milestone 1-3 stars
// away.
//
// Opened from the hub it is a still view at the player's row. Opened from
// the popup queue after a two-player match (the queued flow keeps the
// results state) the player's overlay row counts up from the star total
// before the match, slides to the player's rank while the list scrolls
// there, and the tiers the new total reached are shown passed; closing
// then queues each tier's reward (and kingdom 0's gift of its first five
// matches, once per match number in a run, so not again after a rematch)
// into the reward reveal. A tier counts as passed in the save
// only once its reward is queued: closing through another flow queues
// them too, and a run that ends first passes none, so the next match's
// board grants them.
//
// Server answers that arrive after the screen has gone are dropped.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/leaderboard/LeaderboardCell.h"
#include "app/ui/leaderboard/LeaderboardRewards.h"
#include "pw/screens/Screen.h"

namespace eng {
class GameObject;
class Image;
class Label;
class ScrollRect;
struct Template;
}  // namespace eng

namespace platform {
struct LeaderboardListResult;
}

namespace app {

class CTABubble;
class LeaderboardRow;
class UserLeaderboardRow;
struct WorldData;
class KingdomSaveData;

class ScreenLeaderboard : public pw::Screen {
public:
    static constexpr int kKingdoms = 7;
    static constexpr int kRewardSprites = 6;
    static constexpr float kRowUnit = 190.0f;  // one player row; a milestone is two
    static constexpr float kScrollTime = 1.5f;

    // --- from the template ---
    eng::GameObject* clickWall = nullptr;
    eng::GameObject* trayGO = nullptr;
    eng::Image* worldHeaderImage = nullptr;
    eng::Label* kingdomNameText = nullptr;
    eng::ScrollRect* globalScroll = nullptr;
    eng::GameObject* scrollViewContent = nullptr;
    eng::ScrollRect* localScroll = nullptr;
    eng::GameObject* localScrollViewContent = nullptr;
    UserLeaderboardRow* playerLeaderboardRowOverlay = nullptr;
    eng::Label* milestoneTrackerDescriptionText = nullptr;
    eng::Image* milestoneTrackerRewardImage = nullptr;
    eng::Label* milestoneTrackerNumberText = nullptr;
    eng::GameObject* milestoneTracker = nullptr;
    CTABubble* ctaBubble = nullptr;
    eng::GameObject* leaderboardInviteContainer = nullptr;
    std::array<eng::Image*, 2> leaderboardHeaderTabs{};
    std::array<eng::Label*, 2> leaderboardHeaderText{};
    std::array<eng::GameObject*, 2> leaderboardContainers{};
    std::string rowTemplate, milestoneTemplate;
    std::array<std::string, 2> leaderboardRowSprites;     // a row, the player's row
    std::array<std::string, 2> leaderboardHeaderSprites;  // a tab shown, a tab behind
    std::array<std::string, kRewardSprites> milestoneRewardSprites;
    std::array<std::string, kKingdoms> worldHeaderSprites;

    // --- lists and rows ---
    std::vector<LeaderboardCell> globalLeaderboard, localLeaderboard;
    std::vector<eng::GameObject*> globalMilestoneRows, localMilestoneRows;
    LeaderboardRow* playerCell = nullptr;
    LeaderboardRow* localPlayerCell = nullptr;
    int playerIndex = -1;  // the player's row in the global content, in row units
    int leaderboardScrollIndexCount = 0;
    float leaderboardScrollPosition = 1.0f;
    bool flagAnimationIn = false;
    bool flagRewardUnlocked = false;
    int startingRewardTier = -1;
    // The tier the new star total reaches; saved only as the rewards are queued.
    int reachedRewardTier = -1;
    int previousMilestoneIndex = -1;
    int ctaMilestoneRow = -1;
    bool screenScrolledAtLeastOnce = false;
    std::optional<TierReward> reward;  // of the tier last computed

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void Close() override;
    void OnClickClose() override;

    void OnClickToggleLeaderboard(int leaderboardID);
    void SendFBInvite();

    // The list building, on the cells of each list (public for the tests).
    void PopulateLeaderboard(bool pFlagIsGlobal);
    void CompleteGlobal(bool failed);
    void CompleteLocal(bool failed);
    // Computes the tier's reward; false (and nothing changed) for a tier
    // that pays nothing.
    bool CalculatePlayerRewards(int pRewardTier);
    void SetRewardText(eng::Label* pText, eng::Image* pImage, int pMilestoneNumber);
    void LeaderboardRowDragEvent();
    // The close-time rewards of a board opened after a match; once.
    void GrantRewards();
    bool RewardsGranted() const { return rewardsGranted_; }
    bool GlobalBuilt() const { return globalBuilt_; }
    bool LocalBuilt() const { return localBuilt_; }
    bool OpenedAfterMatch() const;

    static void registerType();

private:
    void FetchLeaderboard();
    void FetchLocalLeaderboard();
    void onGlobalRecords(const platform::LeaderboardListResult& result);
    void addPlayer(int rank, const LeaderboardCell& cell, bool pFlagIsGlobalPlayer);
    void addMilestone(int pStarsNeeded, int pRewardTier);
    const eng::Template* loadTemplate(const std::string& name,
                                      std::shared_ptr<const eng::Template>& slot);
    void layoutContent(eng::GameObject* content, float height);
    void startAnimatedPath();
    void CountUpFinished();
    void PositionScrollView(float pPosY);
    void tweenStep();
    void finishTween();
    void showTracker(int tier);
    void playerName(std::string& name, std::string& picture) const;
    const WorldData* kingdomData() const;
    KingdomSaveData* kingdomSave() const;
    void FacebookLoggedInEventHandler();
    void FacebookLoginFailed();

    std::shared_ptr<const eng::Template> rowTemplate_, milestoneTemplate_;
    float globalContentHeight_ = 0, localContentHeight_ = 0;
    bool globalBuilt_ = false, localBuilt_ = false;
    bool closing_ = false;
    bool trackerEmpty_ = false;
    bool rewardsGranted_ = false;
    bool rewardsOpened_ = false;
    bool tweening_ = false;
    float tweenElapsed_ = 0, tweenStart_ = 0;
    std::optional<float> pendingScroll_;
    bool fbSubscribed_ = false, fbWaiting_ = false;
};

}  // namespace app
