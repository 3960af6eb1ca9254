// The settings tray of the hub (SETTINGS_OPEN / SETTINGS_CLOSE), opened on
// its General tab. Four tabs: general (sound switches, help, FAQ, credits,
// coupons, Facebook link), technical (terms of use, privacy policy, the
// build string, account deletion), language (the device language decides;
// nothing to choose) and notifications (four wishes, stored only).
//
// Every lasting choice is a GameData field, saved locally when the screen
// goes. The sound switches mute their channel at once; the saves' load
// applies the same flags at start-up (ApplySoundMutes). Help and FAQ go
// to the customer-support service, the two web pages to the system
// browser, both found among the world's services. The prompts' handlers
// this screen attaches belong to one prompt each (ConfirmPromptBinding).
// Account deletion runs AccountDeletion under the loading overlay and ends
// on a continue prompt: success, or what was left, and either way the game
// restarts from the logo screen when the player goes on.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "app/ui/settings/AccountDeletion.h"
#include "app/ui/settings/ConfirmPromptBinding.h"
#include "engine/event.h"
#include "pw/screens/Screen.h"

namespace eng {
class GameObject;
class Image;
class Label;
class Toggle;
}  // namespace eng
namespace platform {
class Browser;
class CustomerSupport;
}  // namespace platform

namespace app {

class ScreenSettings : public pw::Screen {
public:
    enum class TAB_TYPE : std::int32_t {
        General = 0,
        Technical = 1,
        Language = 2,
        Notifications = 3
    };
    static constexpr int kTabs = 4;
    static constexpr const char* kTermsPath = "/terms-of-use/";
    static constexpr const char* kPrivacyPath = "/privacy-policy/";
    static constexpr const char* kUnlinkMessage =
        "Are you sure you want to unlink your Facebook account? Your saved data might get lost.";

    // Raised as an account deletion starts (the campaign tutorials reset).
    static inline eng::Event<> DeleteAccount;

    eng::GameObject* clickWall = nullptr;
    eng::GameObject* trayGO = nullptr;
    std::array<eng::Image*, kTabs> tabs{};
    std::array<eng::GameObject*, kTabs> tabButtons{};
    std::array<eng::GameObject*, kTabs> tabScreens{};
    eng::GameObject* linkFacebookBtn = nullptr;
    eng::GameObject* unlinkFacebookBtn = nullptr;
    eng::GameObject* helpBtn = nullptr;
    eng::Label* versionText = nullptr;
    eng::Toggle* sfxToggle = nullptr;
    eng::Toggle* musicToggle = nullptr;
    eng::Toggle* voToggle = nullptr;
    eng::Toggle* eventNotificationToggle = nullptr;
    eng::Toggle* dealNotificationToggle = nullptr;
    eng::Toggle* idleTruckNotificationToggle = nullptr;
    eng::Toggle* socialNotificationToggle = nullptr;

    ScreenSettings() = default;
    // Also here: a world torn down runs no destruction steps.
    ~ScreenSettings() override { unsubscribe(); }

    void awake() override;
    void start() override;
    void onDestroy() override;
    void Close() override;
    void OnClickClose() override;
    void OnEventInput(pw::INPUT_TYPE type, bool down) override;

    void ToggleShowGeneral() { showTab(TAB_TYPE::General); }
    void ToggleShowTechnical() { showTab(TAB_TYPE::Technical); }
    void ToggleShowLanguage() { showTab(TAB_TYPE::Language); }
    void ToggleShowNotifications() { showTab(TAB_TYPE::Notifications); }

    void ToggleMusicMuted();
    void ToggleSfxMuted();
    void ToggleVoMuted();
    void ToggleEventsNotification();
    void ToggleDealsNotification();
    void ToggleIdleTruckNotification();
    void ToggleSocialNotification();

    void OnHelpOpen();
    void OnFAQClick();
    void OnTermsOfServiceClick();
    void OnPrivacyPolicyClick();
    void OnCreditsClick();
    void OnCouponsClick();

    void LinkFacebookAccount();
    void UnlinkFacebookAccount();
    void OnDeleteAccountClick();

    // The tab shown (its page visible and taking touches).
    TAB_TYPE shownTab() const { return shown_; }
    bool pageShown(TAB_TYPE tab) const;
    bool deleting() const { return deleting_; }
    // The steps an account deletion runs; the game's own unless a test sets them.
    static inline std::function<AccountDeletion::Steps()> deletionSteps;

    static const char* TabName(TAB_TYPE tab);
    // The page-forward click of every tab and switch.
    void PlayPageForward() const;
    static void registerType();
    static void resetForTests();

private:
    void showTab(TAB_TYPE tab);
    void toggleButtons(TAB_TYPE tab, bool clicked);
    void SetScreenActiveVisibilities(TAB_TYPE tab);
    void clearScreens(bool leaveTab);
    static void toggleScreen(eng::GameObject* page, bool show);
    void toggleFaceBookBtns();
    void unsubscribe();
    void installSupport();
    void openWebPage(const char* path);

    void FacebookLoggedInEventHandler();
    void FacebookLoggedOutEventHandler();
    void FacebookLoginCancel();
    void FacebookLoginErrorEventHandler(const std::string& error);
    void FacebookLogout();
    void OnConfirmDelete();
    void deleteAccount();
    void onDeletionDone(const AccountDeletion::Outcome& outcome);
    void OnContinueAction();

    platform::CustomerSupport* help_ = nullptr;
    platform::Browser* browser_ = nullptr;
    TAB_TYPE shown_ = TAB_TYPE::General;
    ConfirmPromptBinding confirmBinding_;
    bool deleting_ = false;
    bool continueAttached_ = false;
    bool closing_ = false;
};

}  // namespace app
