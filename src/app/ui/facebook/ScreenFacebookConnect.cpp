/*
 * Shows the Facebook log-in state and lets the player change it. The buttons just start a request;
 * the panels and prompts change when FacebookAccount raises its events, to which start subscribes.
 * Showing the panels while logged in also starts a coroutine that waits for the social graph's
 * answer about app requests. An invitation reserves a slot number first and fills it when the
 * dialog answers, which may be after the popup is gone. Closing plays the exit animation before
 * the base class really closes the screen.
 */
#include "app/ui/facebook/ScreenFacebookConnect.h"
#include "app/ui/OptionalParts.h"

#include <memory>
#include <utility>

#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/common/TransitionManager.h"
#include "app/data/Database.h"
#include "app/data/save/GameData.h"
#include "app/network/FacebookAccount.h"
#include "app/network/FacebookSDK.h"
#include "app/ui/ScreenPromptContinue.h"
#include "app/ui/TemplateRefs.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "platform/facebook/GraphRequests.h"
#include "pw/debug/CLI.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

namespace {

void setShown(eng::GameObject* object, bool shown) {
    if (object) object->setActive(shown);
}

}  // namespace

void ScreenFacebookConnect::start() {
    pw::Screen::start();
    // Without a transition manager the popup simply appears in place; the rest of the setup does
    // not depend on the animation.
    if (TransitionManager* transitions = world().service<TransitionManager>()) {
        transitions->AlphaIn(graphicOf(clickWall), nullptr);
        transitions->BounceScreenIn(trayGO, nullptr);
        if (trayBottomGO)
            transitions->TransitionScreenIntoViewFromDirection(trayBottomGO, TransitionDir::Down,
                                                               nullptr, true);
    }
    // Sets the panels from the current state, since the events below report later changes. A
    // player who is already logged in gets an app-request check here.
    showPanels();
    subscribe(FacebookAccount::LoggedIn, this, &ScreenFacebookConnect::onLoggedIn);
    subscribe(FacebookAccount::LoggedOut, this, &ScreenFacebookConnect::onLoggedOut);
    subscribe(FacebookAccount::Cancelled, this, &ScreenFacebookConnect::onCancelled);
    subscribe(FacebookAccount::Error, this, &ScreenFacebookConnect::onError);
    // A log-in on this popup names the player who just signed in, rather
    // than leaving "Signed in as" with the empty name of the logged-out
    // opening; the name may come after LoggedIn.
    subscribe(FacebookAccount::NameChanged, this, &ScreenFacebookConnect::showSignedInAs);
    if (getDiamondsText)
        getDiamondsText->setText(I18n::GetStringFormat("facebook_rewards", kRewardDiamonds));
    showSignedInAs();
}

// The name is joined directly to the translated text, so a space or colon between them has to come
// from the translation.
void ScreenFacebookConnect::showSignedInAs() {
    if (signedInAsText)
        signedInAsText->setText(I18n::GetString("facebook_signed_in_as") +
                                FacebookAccount::PlayerName);
}

void ScreenFacebookConnect::Close() {
    // Later calls are ignored while the exit animation runs; otherwise it would start again.
    if (closing_) return;
    closing_ = true;
    TransitionManager* transitions = world().service<TransitionManager>();
    if (!transitions) {
        pw::Screen::Close();
        return;
    }
    // The animation can end after the screen has been destroyed, so the callback goes through a
    // reference that it tests instead of a bare this.
    eng::Ref<ScreenFacebookConnect> self(this);
    transitions->AlphaOut(graphicOf(clickWall), nullptr);
    if (trayBottomGO)
        transitions->TransitionScreenInDirection(trayBottomGO, TransitionDir::Down, nullptr, true);
    // The tray's bounce is the one that ends the close; the fade and the bottom tray run beside it
    // with no callback.
    transitions->BounceScreenOut(trayGO, [self] {
        // The qualified call matters: a plain Close() would come back to this override, find
        // closing_ set and return, and the screen would stay open.
        if (ScreenFacebookConnect* screen = self.get()) screen->pw::Screen::Close();
    });
}

void ScreenFacebookConnect::OnClickClose() {
    pw::Screen::OnClickClose();
    ConstantsEvent::dispatchFlow(FLOW::FACEBOOK_CONNECT_CLOSE);
}

void ScreenFacebookConnect::showPanels() {
    const bool loggedIn = FacebookAccount::IsLoggedIn();
    setShown(loggedInGO, loggedIn);
    setShown(loggedOutGO, !loggedIn);
    // Runs again whenever the panels are shown while logged in, so opening logged in and a later
    // log-in each start a check.
    if (loggedIn) GetFullRequest();
}

// The overlay goes up before the log-in starts, so an outcome that comes back at once still finds
// it open. onLoggedIn and onError take it down, and a cancel goes through onError.
void ScreenFacebookConnect::LinkFacebookAccount() {
    ConstantsEvent::dispatchFlow(FLOW::LOADING_OPEN);
    FacebookAccount::Login();
}

// Opens no loading overlay, which is why onLoggedOut closes none.
void ScreenFacebookConnect::UnlinkFacebookAccount() {
    if (FacebookAccount::IsLoggedIn()) FacebookAccount::LogOut();
}

void ScreenFacebookConnect::showPrompt(const char* key) {
    ScreenPromptContinue::PromptMessage = I18n::GetString(key);
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_CONTINUE_OPEN);
}

void ScreenFacebookConnect::onLoggedIn() {
    showPanels();
    // The overlay is closed before the prompt is opened, so the message is not left behind it.
    ConstantsEvent::dispatchFlow(FLOW::LOADING_CLOSE);
    showPrompt("settings_prompt_facebook_linked");
}

void ScreenFacebookConnect::onLoggedOut() {
    showPanels();
    showPrompt("settings_prompt_facebook_unlinked");
}

// A cancelled log-in is treated as an error without a message: the overlay closes and the player
// sees the same log-in error text.
void ScreenFacebookConnect::onCancelled() {
    onError({});
}

void ScreenFacebookConnect::onError(const std::string&) {
    ConstantsEvent::dispatchFlow(FLOW::LOADING_CLOSE);
    showPrompt("init_facebook_login_error");
}

void ScreenFacebookConnect::GetFullRequest() {
    // Counts checks started, not answered: it goes up even when checkInvites ends at once for want
    // of a graph or SDK.
    ++inviteChecks_;
    startRoutine(checkInvites());
}

namespace {

// Shared between the request's callback and the waiting coroutine, so it lives until both have let
// go of it.
struct GraphAnswer {
    bool done = false;
    platform::GraphResponse response;
};

eng::WaitAwaiter untilGraphAnswered(std::shared_ptr<GraphAnswer> answer) {
    return eng::waitUntil([answer = std::move(answer)] { return answer->done; });
}

}  // namespace

// Waits without blocking the frame. The result is logged and changes nothing on the screen.
eng::Routine ScreenFacebookConnect::checkInvites() {
    platform::GraphRequests* graph = world().service<platform::GraphRequests>();
    platform::Facebook* sdk = FacebookSDK::Sdk();
    if (!graph || !sdk) {
        eng::Log::info("[ScreenFacebookConnect] No social graph: app requests are not checked");
        co_return;
    }
    auto answer = std::make_shared<GraphAnswer>();
    // The token travels in the request only; the address is never logged.
    graph->send({platform::GraphMethod::Get, "/me/apprequests", sdk->accessToken()},
                [answer](platform::GraphResponse response) {
                    // The response is stored before done is set, because done is what lets the
                    // coroutine go on and read it.
                    answer->response = std::move(response);
                    answer->done = true;
                });
    co_await untilGraphAnswered(answer);
    if (!answer->response.ok) {
        eng::Log::info(answer->response.error);
        co_return;
    }
    eng::Log::info("Success");
    eng::Log::info(answer->response.text);
}

void ScreenFacebookConnect::SendInvite() {
    platform::Facebook* sdk = FacebookSDK::Sdk();
    if (!sdk) return;
    // The slot is chosen before the dialog opens.
    int slot = -1;
    // Takes the first empty entry: with the first slot filled and the second empty, slot becomes
    // 1. With no free entry or no game record it stays -1.
    if (GameData* game = Database::GameData()) {
        const auto& ids = game->InviteIds();
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (ids[i].empty()) {
                slot = static_cast<int>(i);
                break;
            }
    }
    // The answer can come after this screen has gone; the database stays.
    sdk->showAppRequest(
        kInviteMessage, [slot, database = eng::Ref<Database>(world().service<Database>())](
                            platform::FacebookAppRequestResult result) {
            eng::Log::info(result.raw.empty() ? result.error : result.raw);
            if (!result.ok) return;
            // The record is fetched again and the slot checked against its present size, since the
            // one read before the dialog may have changed by now. A slot of -1 fails the first
            // test before it is cast to an unsigned index.
            GameData* game = Database::GameData();
            if (game && slot >= 0 && static_cast<std::size_t>(slot) < game->InviteIds().size())
                game->InviteIds()[static_cast<std::size_t>(slot)] = result.requestId;
            else
                eng::Log::info(
                    "[ScreenFacebookConnect] No free invite slot: the request id is not kept");
            eng::Log::info(result.requestId);
            if (database) database->Save(false);
        });
}

void ScreenFacebookConnect::registerType() {
    pw::ScreenTypes::add<ScreenFacebookConnect>(
        "ScreenFacebookConnect",
        [](ScreenFacebookConnect& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "clickWall", s.clickWall);
            bindRef(ctx, f, "tray", s.trayGO);
            bindRef(ctx, f, "trayBottom", s.trayBottomGO);
            bindRef(ctx, f, "loggedIn", s.loggedInGO);
            bindRef(ctx, f, "loggedOut", s.loggedOutGO);
            bindRef(ctx, f, "signedInAsText", s.signedInAsText);
            bindRef(ctx, f, "getDiamondsText", s.getDiamondsText);
            ScreenFacebookConnect* self = &s;
            wireClick(ctx, f, "closeButton", [self] { self->OnClickClose(); });
            wireClick(ctx, f, "linkButton", [self] { self->LinkFacebookAccount(); });
            wireClick(ctx, f, "unlinkButton", [self] { self->UnlinkFacebookAccount(); });
            wireClick(ctx, f, "inviteButton", [self] { self->SendInvite(); });
        });
}

void ScreenFacebookConnect::RegisterCommand() {
    using pw::Parlowen::CLI;
    // The arguments are ignored; the command just raises the open flow.
    CLI::RegisterCommand("facebook", [](const std::vector<std::string>&) {
        ConstantsEvent::dispatchFlow(FLOW::FACEBOOK_CONNECT_OPEN);
        CLI::Print("Opening the Facebook connect popup");
    });
}

}  // namespace app
