/*
 * Runs the settings screen: tabbed pages, sound and notification switches, Facebook linking and
 * account deletion. The template callback must bind the widgets before awake() presets and
 * subscribes the switches; start() then shows the first tab, and after that clicks and account
 * events drive everything. Other screens are opened by filling a static message or handler and
 * then dispatching a flow, in that order. Actions that need consent wait in confirmBinding_ until
 * the prompt is confirmed. While deleting_ is set, Escape and a second deletion are ignored; it is
 * cleared when the player continues from the result prompt.
 */
#include "app/ui/settings/ScreenSettings.h"

#include <string>

#include <nlohmann/json.hpp>

#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/common/ScreenAssets.h"
#include "app/common/TransitionManager.h"
#include "app/data/Database.h"
#include "app/data/save/GameData.h"
#include "app/network/FacebookAccount.h"
#include "app/network/Matchmaker.h"
#include "app/ui/HubPopups.h"
#include "app/ui/ScreenPromptConfirm.h"
#include "app/ui/ScreenPromptContinue.h"
#include "app/ui/TemplateRefs.h"
#include "app/ui/ingame/ScreenLoading.h"
#include "app/ui/shop/TrayMotion.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"
#include "engine/world.h"
#include "platform/browser/Browser.h"
#include "platform/support/CustomerSupport.h"
#include "pw/screens/ScreenManager.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

namespace {

// Indexed by TAB_TYPE, so the order must match it. The words are also part of the template field
// names and of the attribution ids: renaming "General" would break the bindings "tabGeneral",
// "tabGeneralButton" and "screenGeneral".
constexpr const char* kSettingsTabWords[ScreenSettings::kTabs] = {"General", "Technical",
                                                                  "Language", "Notifications"};

// Makes any value usable as an array index: -1 or kTabs gives 0, the first tab.
int settingsTabIndex(ScreenSettings::TAB_TYPE tab) {
    const int i = static_cast<int>(tab);
    return i >= 0 && i < ScreenSettings::kTabs ? i : 0;
}

bool settingsScreenOpen(ScreenKey key) {
    return pw::Screens::ScreenManager::IsScreenOpen(
        ScreenAssets::defaultDescriptor(key).ScreenID());
}

// The message is static, so it is set before the flow that opens the prompt.
void settingsContinuePrompt(const std::string& message) {
    ScreenPromptContinue::PromptMessage = message;
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_CONTINUE_OPEN);
}

}  // namespace

const char* ScreenSettings::TabName(TAB_TYPE tab) {
    return kSettingsTabWords[settingsTabIndex(tab)];
}

// --- creation, first frame, destruction ---------------------------------------

void ScreenSettings::awake() {
    pw::Screen::awake();
    subscribe(FacebookAccount::LoggedIn, this, &ScreenSettings::FacebookLoggedInEventHandler);
    subscribe(FacebookAccount::LoggedOut, this, &ScreenSettings::FacebookLoggedOutEventHandler);
    subscribe(FacebookAccount::Cancelled, this, &ScreenSettings::FacebookLoginCancel);
    subscribe(FacebookAccount::Error, this, &ScreenSettings::FacebookLoginErrorEventHandler);
    installSupport();

    // The switches show the stored choices before anything draws them (the
    // switch look reads its toggle as it starts), without running handlers.
    if (const GameData* settings = Database::GameData()) {
        auto preset = [](eng::Toggle* toggle, bool on) {
            if (toggle) toggle->setIsOn(on, false);
        };
        // The sound choices are stored as "muted" while the switch means "on", hence the negation;
        // the notification choices are stored as "enabled" and go in unchanged.
        preset(musicToggle, !settings->IsMusicMuted());
        preset(sfxToggle, !settings->IsSfxMuted());
        preset(voToggle, !settings->IsVoMuted());
        preset(eventNotificationToggle, settings->EventNotificationEnabled());
        preset(dealNotificationToggle, settings->DealNotificationEnabled());
        preset(idleTruckNotificationToggle, settings->IdleTruckNotificationEnabled());
        preset(socialNotificationToggle, settings->SocialNotificationEnabled());
    }
    // The new value is dropped on the way, so a handler learns only that its switch changed.
    // Switches the template did not bind are passed over.
    auto follow = [this](eng::Toggle* toggle, void (ScreenSettings::*handler)()) {
        if (toggle)
            subscribe(toggle->onValueChanged, [this, handler](bool) { (this->*handler)(); });
    };
    follow(musicToggle, &ScreenSettings::ToggleMusicMuted);
    follow(sfxToggle, &ScreenSettings::ToggleSfxMuted);
    follow(voToggle, &ScreenSettings::ToggleVoMuted);
    follow(eventNotificationToggle, &ScreenSettings::ToggleEventsNotification);
    follow(dealNotificationToggle, &ScreenSettings::ToggleDealsNotification);
    follow(idleTruckNotificationToggle, &ScreenSettings::ToggleIdleTruckNotification);
    follow(socialNotificationToggle, &ScreenSettings::ToggleSocialNotification);
}

// Both services are optional. The browser is fetched before the early return, so it is kept even
// when there is no support service.
void ScreenSettings::installSupport() {
    help_ = world().service<platform::CustomerSupport>();
    browser_ = world().service<platform::Browser>();
    if (!help_) return;
    const ServiceSettings& services = ConstantsApp::serviceSettings();
    platform::SupportConfig config{services.supportApiKey, services.supportDomain,
                                   services.supportAppId};
    // Settings with a problem never reach install(). Either failure is only logged and the screen
    // opens as usual.
    if (const std::string problem = config.problem(); !problem.empty()) {
        eng::Log::error("[ScreenSettings] Customer support settings are unusable: " + problem);
        return;
    }
    if (!help_->install(config))
        eng::Log::error("[ScreenSettings] Customer support did not install");
}

void ScreenSettings::start() {
    pw::Screen::start();
    trayIn(world().service<TransitionManager>(), clickWall, trayGO, TrayMove::SlideFromBelow);
    // Here rather than at creation: the template activates its objects
    // after the screen has woken, which would show both buttons again.
    toggleFaceBookBtns();
    // Not a click by the player, so no attribution event is sent for the first tab.
    toggleButtons(TAB_TYPE::General, false);
    if (versionText)
        versionText->setText(I18n::GetStringFormat("settings_version", {Matchmaker::kBuild}));
    // Centres the button horizontally on its anchor and keeps its height: (40, -120) becomes (0,
    // -120).
    if (helpBtn)
        if (eng::RectTransform* rect = helpBtn->rectTransform())
            rect->setAnchoredPosition({0, rect->anchoredPosition().y});
}

void ScreenSettings::unsubscribe() {
    confirmBinding_.detach();
    // The continue handler is one static slot that other code may fill, so it is emptied only
    // while this screen's own handler is in it.
    if (continueAttached_) ScreenPromptContinue::OnContinueAction = nullptr;
    continueAttached_ = false;
}

void ScreenSettings::onDestroy() {
    pw::Screen::onDestroy();
    unsubscribe();
    if (Database* database = world().service<Database>()) database->Save(false);
}

void ScreenSettings::OnEventInput(pw::INPUT_TYPE type, bool down) {
    // Reacts to the press alone, so the release does not close a second time. During a deletion
    // the screen has to stay to show the result.
    if (down && type == pw::INPUT_TYPE::UI_ESC && !deleting_) OnClickClose();
}

void ScreenSettings::OnClickClose() {
    pw::Screen::OnClickClose();
    ConstantsEvent::dispatchFlow(FLOW::SETTINGS_CLOSE);
    ConstantsEvent::dispatchFlow(FLOW::COUPON_CLOSE);
}

// Overrides the plain close to slide the tray out first; the real close happens when the motion
// ends.
void ScreenSettings::Close() {
    // A second call during the slide would start another motion and close twice.
    if (closing_) return;
    closing_ = true;
    // With the avatar screen open there is no slide: the screen closes at once and the next popup
    // flow is told to go on.
    if (settingsScreenOpen(ScreenKey::AvatarCustomizeScreen)) {
        pw::Screen::Close();
        HubPopups::MoveToNextFlow.raise();
        return;
    }
    // The screen may be destroyed before the slide ends; the reference then gives null and the
    // callback does nothing.
    eng::Ref<ScreenSettings> self(this);
    trayOut(world().service<TransitionManager>(), clickWall, trayGO, TrayMove::SlideFromBelow,
            [self] {
                // Names the base class on purpose: the override would return at once because
                // closing_ is already set.
                if (ScreenSettings* screen = self.get()) screen->pw::Screen::Close();
            });
}

// --- tabs ------------------------------------------------------------------------

void ScreenSettings::showTab(TAB_TYPE tab) {
    PlayPageForward();
    toggleButtons(tab, true);
}

// Shared by the first display and by clicks; `clicked` decides only whether the view is reported.
void ScreenSettings::toggleButtons(TAB_TYPE tab, bool clicked) {
    SetScreenActiveVisibilities(tab);
    // An open coupon screen belongs to the tab it was opened from.
    ConstantsEvent::dispatchFlow(FLOW::COUPON_CLOSE);
    // Opening the language tab, for example, sends "tab_settings_Language".
    if (clicked)
        ConstantsApp::SendAttributionEvent(
            "af_content_view", {{"af_content_id", std::string("tab_settings_") + TabName(tab)}});
}

// Resets every tab first and then turns one on, so the result does not depend on which tab was
// shown before.
void ScreenSettings::SetScreenActiveVisibilities(TAB_TYPE tab) {
    clearScreens(false);
    const auto i = static_cast<std::size_t>(settingsTabIndex(tab));
    // Stores the corrected index, so shown_ matches the page on display even for an out-of-range
    // `tab`.
    shown_ = static_cast<TAB_TYPE>(i);
    if (tabs[i]) {
        tabs[i]->setEnabled(true);
        tabs[i]->transform().setAsLastSibling();
    }
    // The selected tab has no button to press; clearScreens() brought back the others.
    if (tabButtons[i]) tabButtons[i]->setActive(false);
    toggleScreen(tabScreens[i], true);
}

// `leaveTab` is handed on as the visibility of every page: false hides them all, true would show
// them all at once.
void ScreenSettings::clearScreens(bool leaveTab) {
    for (int i = 0; i < kTabs; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (tabs[k]) tabs[k]->setEnabled(false);
        if (tabButtons[k]) tabButtons[k]->setActive(true);
        toggleScreen(tabScreens[k], leaveTab);
    }
}

// Pages are hidden through their canvas group and are never deactivated here, so a hidden page
// stays active but is transparent and takes no input. A page without a group can be switched on
// but not hidden again.
void ScreenSettings::toggleScreen(eng::GameObject* page, bool show) {
    if (!page) return;
    if (show) page->setActive(true);
    eng::CanvasGroup* group = page->getComponent<eng::CanvasGroup>();
    if (!group) return;
    group->setAlpha(show ? 1.0f : 0.0f);
    group->setInteractable(show);
    group->setBlocksRaycasts(show);
}

// True only when all three group settings allow it; a missing page or group counts as not shown.
bool ScreenSettings::pageShown(TAB_TYPE tab) const {
    const eng::GameObject* page = tabScreens[static_cast<std::size_t>(settingsTabIndex(tab))];
    const eng::CanvasGroup* group = page ? page->getComponent<eng::CanvasGroup>() : nullptr;
    return group && group->alpha() > 0 && group->interactable() && group->blocksRaycasts();
}

// --- Facebook ----------------------------------------------------------------------

void ScreenSettings::toggleFaceBookBtns() {
    const bool in = FacebookAccount::IsLoggedIn();
    if (unlinkFacebookBtn) unlinkFacebookBtn->setActive(in);
    if (linkFacebookBtn) linkFacebookBtn->setActive(!in);
}

// The result arrives through the account events subscribed in awake(), which update the buttons
// and inform the player.
void ScreenSettings::LinkFacebookAccount() {
    FacebookAccount::Login();
}

void ScreenSettings::UnlinkFacebookAccount() {
    ScreenPromptConfirm::PromptMessage = kUnlinkMessage;
    // Bound before the prompt opens, so the handler is in place for this prompt and is dropped if
    // the player cancels.
    confirmBinding_.attach([this] { FacebookLogout(); });
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_CONFIRM_OPEN);
}

void ScreenSettings::FacebookLogout() {
    // Asked again because the log-in may have ended while the prompt was open.
    if (FacebookAccount::IsLoggedIn()) FacebookAccount::LogOut();
}

void ScreenSettings::FacebookLoggedInEventHandler() {
    toggleFaceBookBtns();
    settingsContinuePrompt(I18n::GetString("settings_prompt_facebook_linked"));
}

void ScreenSettings::FacebookLoggedOutEventHandler() {
    toggleFaceBookBtns();
    settingsContinuePrompt(I18n::GetString("settings_prompt_facebook_unlinked"));
}

// A cancelled log-in shows the same text as a failed one.
void ScreenSettings::FacebookLoginCancel() {
    settingsContinuePrompt(I18n::GetString("init_facebook_login_error"));
}

void ScreenSettings::FacebookLoginErrorEventHandler(const std::string& error) {
    // The detail goes to the log only; the player gets a general message.
    eng::Log::info("[ScreenSettings] Facebook log-in failed: " + error);
    settingsContinuePrompt(I18n::GetString("init_facebook_login_error"));
}

// --- account deletion ----------------------------------------------------------------

void ScreenSettings::OnDeleteAccountClick() {
    if (deleting_) return;
    ScreenPromptConfirm::PromptMessage = I18n::GetString("settings_prompt_delete_confirm");
    confirmBinding_.attach([this] { OnConfirmDelete(); });
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_CONFIRM_OPEN);
}

void ScreenSettings::OnConfirmDelete() {
    // Checked again at the moment of consent, so one run at most is under way for this screen.
    if (!deleting_) deleteAccount();
}

void ScreenSettings::deleteAccount() {
    // Set before the steps start, since a run with nothing to wait for can call back before Run()
    // returns.
    deleting_ = true;
    eng::Log::info("[ScreenSettings] Deleting the player's account");
    ScreenLoading::Message = I18n::GetString("settings_deleting");
    ConstantsEvent::dispatchFlow(FLOW::LOADING_OPEN);
    // Listeners hear of the deletion before its steps are even built, while the player's data is
    // still there.
    if (!DeleteAccount.empty()) DeleteAccount.raise();
    eng::Ref<ScreenSettings> self(this);
    // A set deletionSteps replaces the real steps completely, so the flow can run without accounts
    // or a server.
    AccountDeletion::Steps steps =
        deletionSteps ? deletionSteps() : AccountDeletion::GameSteps(world().service<Database>());
    // Holds a reference instead of `this`, because the steps can take longer than the screen
    // lives.
    AccountDeletion::Run(std::move(steps), [self](const AccountDeletion::Outcome& outcome) {
        if (ScreenSettings* screen = self.get()) {
            screen->onDeletionDone(outcome);
            return;
        }
        // The screen went meanwhile: the player still learns how it ended.
        eng::Log::warning("[ScreenSettings] The settings closed during the account deletion");
        ConstantsEvent::dispatchFlow(FLOW::LOADING_CLOSE);
        ConstantsEvent::dispatchFlow(FLOW::LOGOS_OPEN);
    });
}

// Turns the outcome into one message and hands over to the continue prompt. deleting_ stays set
// until that prompt is answered, so the screen cannot be left by Escape in between.
void ScreenSettings::onDeletionDone(const AccountDeletion::Outcome& outcome) {
    HubPopups::ResetPopupStack();
    std::string message;
    if (outcome.ok()) {
        message = I18n::GetString("settings_prompt_delete_success");
    } else {
        std::string parts;
        // Joins the translated names with commas: two parts named A and B give "A, B", which fills
        // the placeholder of the failure text.
        for (AccountDeletion::Part part : outcome.notDeleted)
            parts += (parts.empty() ? "" : ", ") + I18n::GetString(AccountDeletion::PartKey(part));
        message = I18n::GetStringFormat("settings_prompt_delete_failed", {parts});
    }
    // Marks the static slot as ours, so unsubscribe() empties it if the screen goes before the
    // player answers.
    continueAttached_ = true;
    ScreenPromptContinue::OnContinueAction = [self = eng::Ref<ScreenSettings>(this)] {
        if (ScreenSettings* screen = self.get()) screen->OnContinueAction();
    };
    ScreenPromptContinue::PromptMessage = message;
    // The loading screen is closed before the prompt opens, and the prompt's text and handler are
    // both set by then.
    ConstantsEvent::dispatchFlow(FLOW::LOADING_CLOSE);
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_CONTINUE_OPEN);
}

void ScreenSettings::OnContinueAction() {
    // The handler has been used, so unsubscribe() must no longer touch the slot, which may soon
    // belong to another prompt.
    continueAttached_ = false;
    deleting_ = false;
    // Whatever was deleted, the records in play are not the ones the hub
    // shows any more: the game starts again from its logo.
    if (settingsScreenOpen(ScreenKey::SinglePlayer))
        ConstantsEvent::dispatchFlow(FLOW::SINGLE_PLAYER_CLOSE);
    ConstantsEvent::dispatchFlow(FLOW::LOGOS_OPEN);
}

// --- template ---------------------------------------------------------------------------

void ScreenSettings::registerType() {
    // Runs for each screen built from a template: binds the named fields to members and the
    // buttons to methods. A field name must match the template exactly.
    pw::ScreenTypes::add<ScreenSettings>(
        "ScreenSettings",
        [](ScreenSettings& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            // The click handlers keep this bare pointer, so the widgets must not outlive the
            // screen.
            ScreenSettings* self = &s;
            bindRef(ctx, f, "clickWall", s.clickWall);
            bindRef(ctx, f, "tray", s.trayGO);
            for (int i = 0; i < kTabs; ++i) {
                const std::string word = kSettingsTabWords[i];
                const auto k = static_cast<std::size_t>(i);
                bindRef(ctx, f, "tab" + word, s.tabs[k]);
                bindRef(ctx, f, "tab" + word + "Button", s.tabButtons[k]);
                bindRef(ctx, f, "screen" + word, s.tabScreens[k]);
                // A copy for each pass, so every button keeps its own tab rather than the final
                // loop value.
                const auto tab = static_cast<TAB_TYPE>(i);
                wireClick(ctx, f, "tab" + word + "Button", [self, tab] { self->showTab(tab); });
            }
            bindRef(ctx, f, "linkFacebookBtn", s.linkFacebookBtn);
            bindRef(ctx, f, "unlinkFacebookBtn", s.unlinkFacebookBtn);
            bindRef(ctx, f, "helpBtn", s.helpBtn);
            bindRef(ctx, f, "versionText", s.versionText);
            bindRef(ctx, f, "musicToggle", s.musicToggle);
            bindRef(ctx, f, "sfxToggle", s.sfxToggle);
            bindRef(ctx, f, "voToggle", s.voToggle);
            bindRef(ctx, f, "eventNotificationToggle", s.eventNotificationToggle);
            bindRef(ctx, f, "dealNotificationToggle", s.dealNotificationToggle);
            bindRef(ctx, f, "idleTruckNotificationToggle", s.idleTruckNotificationToggle);
            bindRef(ctx, f, "socialNotificationToggle", s.socialNotificationToggle);
            wireClick(ctx, f, "closeButton", [self] { self->OnClickClose(); });
            wireClick(ctx, f, "helpBtn", [self] { self->OnHelpOpen(); });
            wireClick(ctx, f, "faqButton", [self] { self->OnFAQClick(); });
            wireClick(ctx, f, "termsButton", [self] { self->OnTermsOfServiceClick(); });
            wireClick(ctx, f, "privacyButton", [self] { self->OnPrivacyPolicyClick(); });
            wireClick(ctx, f, "creditsButton", [self] { self->OnCreditsClick(); });
            wireClick(ctx, f, "couponsButton", [self] { self->OnCouponsClick(); });
            wireClick(ctx, f, "linkFacebookBtn", [self] { self->LinkFacebookAccount(); });
            wireClick(ctx, f, "unlinkFacebookBtn", [self] { self->UnlinkFacebookAccount(); });
            wireClick(ctx, f, "deleteAccountButton", [self] { self->OnDeleteAccountClick(); });
        });
}

// Both are static and outlive any one screen, so without this a test's listeners and steps would
// carry over into the next test.
void ScreenSettings::resetForTests() {
    DeleteAccount.clear();
    deletionSteps = nullptr;
}

}  // namespace app
