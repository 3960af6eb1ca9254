// The end screen's side of the rematch: its button votes and opens the
// waiting prompt, the opponent's vote opens the answering prompt, whose
// accept votes here and whose decline withdraws the opponent's vote, and a
// dropped match hides the offer and says so.
#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/common/ScreenAssets.h"
#include "app/network/NetworkHub.h"
#include "app/ui/ScreenPromptContinue.h"
#include "app/ui/endgame/RematchButton.h"
#include "app/ui/endgame/ScreenEndGame.h"
#include "app/ui/endgame/ScreenRematchPrompt.h"
#include "engine/log.h"
#include "engine/world.h"
#include "pw/screens/ScreenManager.h"

namespace app {

namespace {

bool endGameContinuePromptOpen() {
    return pw::Screens::ScreenManager::IsScreenOpen(
        ScreenAssets::defaultDescriptor(ScreenKey::PromptContinue).ScreenID());
}

// A rematch prompt that is open and not already closing.
bool endGameRematchPromptOpen(const eng::World& world) {
    const ScreenRematchPrompt* prompt = world.service<ScreenRematchPrompt>();
    return prompt && !prompt->IsClosing();
}

}  // namespace

void ScreenEndGame::OnClickRematch() {
    if (inputLocked_ || !isRematchAvailable_) return;
    PlayButtonClickSFX();
    rematch_->Click(rematchSauceCost_);
    ScreenRematchPrompt::RematchInitiated = true;
    ConstantsEvent::dispatchFlow(FLOW::REMATCH_PROMPT_OPEN);
}

void ScreenEndGame::AcceptRematch() {
    if (inputLocked_ || !isRematchAvailable_) return;
    rematch_->Click(rematchSauceCost_);
}

void ScreenEndGame::DeclineRematch() {
    // Saying no withdraws the opponent's counted vote; with none counted
    // there is nothing to withdraw, and a withdrawal would push both
    // counts below zero.
    NetworkHub* hub = world().service<NetworkHub>();
    if (hub && hub->IsActive() && hub->RematchUpvotes() > 0) hub->SendRematchCancel();
}

void ScreenEndGame::OnRematchRequest() {
    // A vote for a rematch this screen does not offer (after a rematch, or
    // once the match is gone) is not answered.
    if (inputLocked_ || !isRematchAvailable_) {
        eng::Log::info("[ScreenEndGame] A rematch request with no rematch on offer is ignored");
        return;
    }
    if (endGameContinuePromptOpen()) ConstantsEvent::dispatchFlow(FLOW::PROMPT_CONTINUE_CLOSE);
    // This side's own waiting prompt hears the same vote and closes itself.
    if (endGameRematchPromptOpen(world())) return;
    ScreenRematchPrompt::RematchInitiated = false;
    ConstantsEvent::dispatchFlow(FLOW::REMATCH_PROMPT_OPEN);
}

void ScreenEndGame::OnMatchDropped() {
    const bool wasOffered = isRematchAvailable_;
    setIsRematchAvailable(false);
    if (finishedRematch_ || inputLocked_ || !wasOffered) return;
    eng::Log::info("[ScreenEndGame] The opponent left: no rematch");
    // An open rematch prompt says so itself as it closes.
    if (endGameRematchPromptOpen(world())) return;
    if (endGameContinuePromptOpen()) ConstantsEvent::dispatchFlow(FLOW::PROMPT_CONTINUE_CLOSE);
    ScreenPromptContinue::PromptMessage = I18n::GetString(kOpponentLeftKey);
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_CONTINUE_OPEN);
}

}  // namespace app
