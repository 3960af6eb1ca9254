// The Facebook connect popup (FACEBOOK_CONNECT_OPEN): one of two panels for
// the SDK's logged-in state, a label advertising the Facebook reward and one
// with the name the player is signed in as (set on opening and again when
// a log-in on the popup brings the name).
// Link logs in through FacebookAccount behind the loading overlay, unlink
// logs out; each outcome is told with the shared continue prompt. While
// logged in the popup also checks the player's pending app requests (logged
// only) and can send an invitation, whose request id goes into the first
// free invite slot of the game record.
#pragma once

#include <string>

#include "engine/routine.h"
#include "pw/screens/Screen.h"

namespace eng {
class GameObject;
class Label;
}  // namespace eng

namespace app {

class ScreenFacebookConnect : public pw::Screen {
public:
    static constexpr int kRewardDiamonds = 20;
    static constexpr const char* kInviteMessage = "Come play this great game!";

    eng::GameObject* clickWall = nullptr;
    eng::GameObject* trayGO = nullptr;
    eng::GameObject* trayBottomGO = nullptr;
    eng::GameObject* loggedInGO = nullptr;
    eng::GameObject* loggedOutGO = nullptr;
    eng::Label* signedInAsText = nullptr;
    eng::Label* getDiamondsText = nullptr;

    void start() override;
    void Close() override;
    void OnClickClose() override;

    void LinkFacebookAccount();
    void UnlinkFacebookAccount();
    void SendInvite();
    void GetFullRequest();

    // How many app-request checks this screen started (tests).
    int inviteChecks() const { return inviteChecks_; }

    static void registerType();
    // The developer console's "facebook": opens this popup from anywhere.
    static void RegisterCommand();

private:
    void showPanels();
    void showSignedInAs();
    void onLoggedIn();
    void onLoggedOut();
    void onCancelled();
    void onError(const std::string& message);
    void showPrompt(const char* key);
    eng::Routine checkInvites();

    int inviteChecks_ = 0;
    bool closing_ = false;
};

}  // namespace app
