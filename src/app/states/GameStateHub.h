// Root of the "hub" scene: records Hub on Main and runs the start of each
// hub visit.
//
// Greeting popups, decided once per run (again after ResetPopupStack) at the
// hub visit's daily-reward refresh: a first play queues the intro truck
// selection; otherwise, unless this visit opened a tutorial popup, a due
// daily reward queues the daily reward and then the special offer (a reward
// 24 hours or more overdue also restarts the streak at day 1 and tops sauce
// up to 100), and a reward not yet due asks the ad network for offer-wall
// credits instead. Every visit then releases one queued popup; each further
// one is released when a screen raises MoveToNextFlow as it closes.
//
// Entered from start-up, a visit also moves the first-time tutorial on where
// the player's progress allows, and makes sure the three quests exist.
// Offer-wall credits open the reward reveal with that many diamonds. A
// player logged in to Facebook gets the app requests the game does not keep
// deleted (any whose message is not "Received your invite!").
//
// A second root logs the one-at-a-time message and stays, without
// replacing the first.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "app/states/GameState.h"
#include "app/ui/HubPopups.h"
#include "engine/event.h"
#include "engine/routine.h"

namespace platform {
class Advertising;
class GraphRequests;
}  // namespace platform

namespace app {

// What the hub talks to. Unset ones come from the application root's
// services (advertising), the world's services (graph requests) and the
// Facebook SDK (token); without them their parts are skipped.
struct HubServices {
    platform::Advertising* advertising = nullptr;
    platform::GraphRequests* graph = nullptr;
    // The Facebook access token; empty while logged out.
    std::function<std::string()> facebookAccessToken;
};

class GameStateHub : public GameState {
public:
    static constexpr int kDailyRewardSauce = 100;
    static constexpr const char* kKeptInviteMessage = "Received your invite!";

    GameStateHub() = default;
    explicit GameStateHub(HubServices services) : services_(std::move(services)) {}
    ~GameStateHub() override;

    static GameStateHub* Instance() { return instance_; }
    // Raised by a popup screen when it closes: the next popup is released
    // (the screens' event, HubPopups).
    static inline eng::Event<>& MoveToNextFlow = HubPopups::MoveToNextFlow;
    static void ResetPopupStack() { HubPopups::ResetPopupStack(); }
    static bool popupStackExecuted() { return popupStackExecuted_; }

    app::GameStateEnum GameStateEnum() const override { return app::GameStateEnum::Hub; }

    // The hub scene has loaded and its screens are open; `from` is where
    // the flow came from (Init after start-up).
    void OnMainHubLoaded(app::GameStateEnum from);
    void OfferwallAdCreditedEvent(const std::map<std::string, std::string>& values);
    void CheckFacebookRequests();
    void DeleteFacebookRequest(const std::string& requestID);
    // One of the offer wall, quest log, shop, leaderboard, upgrade, tutorial
    // popup or special offer screens is open.
    bool CheckOtherScreensOpen() const;
    void checkIntroScreensToDisplay();

    bool flagTutorialOpen() const { return flagTutorialOpen_; }

    void awake() override;
    void onDestroy() override;

    static void resetForTests();

private:
    void resolveServices();
    void subscribe();
    void unsubscribe();
    void onUpdateDisplay(const std::string& key);
    void decideGreetingPopups();
    void nextPopup();
    // GameStateHubSession.cpp
    void tutorialCheck();
    void initializeQuestsIfNeeded();
    // GameStateHubFacebook.cpp
    eng::Routine checkRequests(std::string token);
    eng::Routine deleteRequest(std::string token, std::string requestID);
    std::string accessToken() const;

    static inline GameStateHub* instance_ = nullptr;
    static inline bool& popupStackExecuted_ = HubPopups::StackExecuted;

    HubServices services_;
    bool flagTutorialOpen_ = false;
    eng::Subscriptions subscriptions_;  // from subscribe to unsubscribe
    eng::Subscription display_;         // once per visit of the hub
};

}  // namespace app
