/*
 * Runs the prompt as a one-shot exchange in which the first outcome wins. Accept, decline,
 * timeout, the opponent's request, its cancel and a dropped match all test and set closing_ before
 * they raise REMATCH_PROMPT_CLOSE, so a later event finds the prompt already leaving. The static
 * RematchInitiated is read in start, which picks the panel, the countdown and whether the
 * opponent's request is listened for, so it has to be set before the prompt opens. update drives
 * the countdown and turns its end into a decline.
 */
#include "app/ui/endgame/ScreenRematchPrompt.h"

#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/common/ScreenAssets.h"
#include "app/data/TimeManager.h"
#include "app/network/NetworkHub.h"
#include "app/ui/ScreenPromptContinue.h"
#include "app/ui/TemplateRefs.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/screens/ScreenManager.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

namespace {

// Called where the rematch is agreed, by accepting or by the opponent's request; a decline leaves
// the inventory bar as it is. A null registry or a bar that is not loaded does nothing.
void closeInventoryDisplay(ScreenAssets* registry) {
    if (ScreenAssets* screens = registry)
        if (auto bar = screens->LoadedScreen(ScreenKey::InventoryDisplayScreen);
            bar && pw::Screens::ScreenManager::IsScreenOpen(bar))
            pw::Screens::ScreenManager::CloseScreen(bar);
}

}  // namespace

ScreenRematchPrompt::~ScreenRematchPrompt() {
    forget();
}

// Runs from both onDestroy and the destructor. The identity test makes the second call harmless
// and keeps a prompt on its way out from unregistering a newer one.
void ScreenRematchPrompt::forget() {
    if (world().service<ScreenRematchPrompt>() == this)
        world().setService<ScreenRematchPrompt>(nullptr);
}

void ScreenRematchPrompt::awake() {
    MessagePrompt::awake();
    world().setService(this);
    subscribe(NetworkHub::OnRematchCancel, [this] { closeWith(kDeclinedKey); });
    subscribe(NetworkHub::OnMatchDropped, [this] { closeWith(kLeftKey); });
}

void ScreenRematchPrompt::start() {
    showMessage(I18n::GetString(kTitleKey));
    if (RematchInitiated) {
        // The opponent's request is its acceptance.
        subscribe(NetworkHub::OnRematchRequest, [this] {
            // A cancel or a dropped match may have closed the prompt first; the request then
            // changes nothing.
            if (closing_) return;
            closing_ = true;
            closeInventoryDisplay(world().service<ScreenAssets>());
            ConstantsEvent::dispatchFlow(FLOW::REMATCH_PROMPT_CLOSE);
        });
        timer = kAskingMs;
    } else {
        timer = kAnsweringMs;
    }
    eng::Log::info(std::string("[ScreenRematchPrompt] Opened to ") +
                   (RematchInitiated ? "wait" : "answer") + " at frame " +
                   std::to_string(world().time().frameCount));
    if (waitingGroup) waitingGroup->setActive(RematchInitiated);
    if (acceptGroup) acceptGroup->setActive(!RematchInitiated);
    showTime();
}

void ScreenRematchPrompt::update() {
    MessagePrompt::update();
    // The timer is 0 until start sets it, so no countdown or timeout can happen before then.
    if (timer <= 0 || closing_) return;
    // The frame time is in seconds and the timer in milliseconds: a frame of 0.05 takes off 50.
    timer -= world().time().deltaTime * 1000;
    if (timer <= 0) {
        // Clamped so that the label ends on zero, not on a negative time.
        timer = 0;
        showTime();
        eng::Log::info("[ScreenRematchPrompt] No answer in time: the rematch is declined");
        cancel();
        return;
    }
    showTime();
}

void ScreenRematchPrompt::showTime() {
    if (timerText) timerText->setText(TimeManager::GetRemainingTimeMinutesSeconds(timer));
}

void ScreenRematchPrompt::OnClickAccept() {
    if (timer <= 0 || closing_) return;
    // Set before the callback runs, so whatever the callback sets off finds the prompt already
    // closing.
    closing_ = true;
    PlayButtonClickSFX();
    if (AcceptRematch) AcceptRematch();
    closeInventoryDisplay(world().service<ScreenAssets>());
    ConstantsEvent::dispatchFlow(FLOW::REMATCH_PROMPT_CLOSE);
}

void ScreenRematchPrompt::OnClickCancel() {
    if (timer <= 0 || closing_) return;
    PlayButtonClickSFX();
    cancel();
}

// Shared by the decline button and the timeout. It tests closing_ but not the timer, because
// update calls it with the timer already at 0; the button's own timer test is in OnClickCancel.
void ScreenRematchPrompt::cancel() {
    if (closing_) return;
    closing_ = true;
    if (DeclineRematch) DeclineRematch();
    ConstantsEvent::dispatchFlow(FLOW::REMATCH_PROMPT_CLOSE);
}

void ScreenRematchPrompt::closeWith(const char* messageKey) {
    if (closing_) return;
    closing_ = true;
    eng::Log::info(std::string("[ScreenRematchPrompt] Closed with \"") + messageKey + "\"");
    ConstantsEvent::dispatchFlow(FLOW::REMATCH_PROMPT_CLOSE);
    const std::string& continueId =
        ScreenAssets::defaultDescriptor(ScreenKey::PromptContinue).ScreenID();
    // A continue prompt that is already open is closed first, and the message is stored before the
    // open flow is raised, so the prompt opens anew with this text.
    if (pw::Screens::ScreenManager::IsScreenOpen(continueId))
        ConstantsEvent::dispatchFlow(FLOW::PROMPT_CONTINUE_CLOSE);
    ScreenPromptContinue::PromptMessage = I18n::GetString(messageKey);
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_CONTINUE_OPEN);
}

void ScreenRematchPrompt::onDestroy() {
    forget();
    MessagePrompt::onDestroy();
}

void ScreenRematchPrompt::resetForTests() {
    // These statics outlive a single prompt, so a test would otherwise inherit the callbacks and
    // role of the one before.
    AcceptRematch = nullptr;
    DeclineRematch = nullptr;
    RematchInitiated = false;
}

void ScreenRematchPrompt::registerType() {
    pw::ScreenTypes::add<ScreenRematchPrompt>(
        "ScreenRematchPrompt",
        [](ScreenRematchPrompt& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "clickWall", s.clickWall);
            bindRef(ctx, f, "tray", s.trayGO);
            bindRef(ctx, f, "promptText", s.promptText);
            bindRef(ctx, f, "timerText", s.timerText);
            bindRef(ctx, f, "acceptGroup", s.acceptGroup);
            bindRef(ctx, f, "waitingGroup", s.waitingGroup);
            ScreenRematchPrompt* self = &s;
            wireClick(ctx, f, "acceptButton", [self] { self->OnClickAccept(); });
            wireClick(ctx, f, "declineButton", [self] { self->OnClickCancel(); });
        });
}

}  // namespace app
