// The challenges screen (CHALLENGES_OPEN, from the hub's challenge button):
// the current challenge's region map with its level nodes, the follower bar
// with the rewards placed along it, the countdown to the challenges' end
// (a remote setting) and, until the entry fee is paid, the entry popup.
//
// The challenges are played in the order of their ids: the current one is
// the first not completed. The fee is paid once (the player record keeps
// it, with every node's state and the rewards handed out, so a restart
// keeps the challenge as it was). A tapped open node starts the challenge
// flow and the two-player search (CHALLENGES_PLAY); a lost node asks its
// retry price in diamonds first, and a node that asks for a truck the
// player does not own opens the incorrect-truck prompt. Rewards the bar
// reaches are handed to the reward reveal once each. After the end date
// the countdown shows zero and the nodes take no more entries.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/data/ChallengeData.h"
#include "app/data/DateTime.h"
#include "engine/math.h"
#include "pw/screens/Screen.h"

namespace eng {
class GameObject;
class Image;
class Label;
class Template;
}  // namespace eng

namespace app {

class ChallengeNodeFilters;
struct ChallengeSaveData;

class ScreenChallenges : public pw::Screen {
public:
    static constexpr const char* kTimeRemainingKey = "challenge_time_remaining";
    static constexpr const char* kTimeFormatKey = "challenge_time_format";
    static constexpr const char* kEndedKey = "challenge_ended";
    static constexpr const char* kEntryKey = "challenge_entry";
    static constexpr const char* kFollowersKey = "challenge_followers";

    // Set with the template.
    eng::GameObject* clickWall = nullptr;
    eng::GameObject* trayGO = nullptr;
    eng::GameObject* trayBottomGO = nullptr;
    eng::Label* timeRemainingText = nullptr;
    eng::Label* localeText = nullptr;
    eng::Label* welcomeMessage = nullptr;
    eng::Label* followerText = nullptr;
    eng::GameObject* nodePanel = nullptr;
    eng::Image* mapImage = nullptr;
    std::shared_ptr<const eng::Template> NodeObject;
    eng::GameObject* overlayPopup = nullptr;
    eng::Label* entryText = nullptr;
    eng::Label* entryPrice = nullptr;
    eng::Image* followerFillbar = nullptr;
    eng::GameObject* rewards = nullptr;
    std::shared_ptr<const eng::Template> rewardObject;
    std::vector<eng::Color> followerBadgeColors;  // by follower value - 1

    void awake() override;
    void start() override;
    void update() override;
    void OnClickClose() override;
    void Close() override;

    void OnClickStartChallenge();
    void OnClickChallengeNode(int index);
    void BeginChallenge(int pNodeIndex);
    // The nodes, bar and rewards from the records again.
    void SetupChallengeFromData();
    void OnAwardFollowers();

    // "{0}d {1:00}h ..." of a span in seconds (none below zero).
    static std::string GetRemainingTime(double seconds);
    // The challenges' end; the default date when the setting does not read.
    static DateTime EndDate();
    bool Ended() const;

    const ChallengeData* Current() const;
    const std::vector<ChallengeData>& Challenges() const { return challenges_; }
    const std::vector<ChallengeNodeFilters*>& Nodes() const { return nodes_; }
    const std::vector<eng::GameObject*>& RewardMarkers() const { return markers_; }

    static void registerType();

private:
    ChallengeSaveData* progress() const;
    void SetupChallengeNodes();
    void layRewards();
    DateTime now() const;
    void save();

    std::vector<ChallengeData> challenges_;
    int current_ = -1;
    std::vector<ChallengeNodeFilters*> nodes_;
    std::vector<eng::GameObject*> markers_;
    bool closing_ = false;
};

}  // namespace app
