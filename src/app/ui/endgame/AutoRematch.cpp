/*
 * Plays the rematch part of the end-of-match screens without a finger, in a mode that can be
 * parsed from text. Each unscaled update passes the current end screen and rematch prompt, either
 * of which may be null, to Tick(). Tick() counts frames for each, presses or answers once per
 * appearance, and after a decline goes on to continue.
 */
#include "app/ui/endgame/AutoRematch.h"

#include "app/ui/endgame/ScreenEndGame.h"
#include "app/ui/endgame/ScreenRematchPrompt.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "pw/scheduling/UnscaledUpdate.h"

namespace app {

std::optional<AutoRematch::Mode> AutoRematch::Parse(std::string_view text) {
    if (text == "ask") return Mode::Ask;
    if (text == "accept") return Mode::Accept;
    if (text == "decline") return Mode::Decline;
    return std::nullopt;
}

AutoRematch::AutoRematch(eng::World& world, Mode mode) : mode_(mode) {
    // The words are picked by the numeric value of the mode, so they must keep the order of the
    // enum.
    static const char* const names[] = {"asks for", "accepts", "declines"};
    eng::Log::info(std::string("[AutoRematch] The local player ") + names[static_cast<int>(mode)] +
                   " a rematch by itself");
    // The callback refers to this object and the world without owning them, so both must outlive
    // the subscription.
    tick_ = pw::unscaledUpdateEvent().subscribe([this, &world](float) {
        Tick(world.service<ScreenEndGame>(), world.service<ScreenRematchPrompt>());
    });
}

AutoRematch::~AutoRematch() = default;

void AutoRematch::Tick(ScreenEndGame* endScreen, ScreenRematchPrompt* prompt) {
    // A changed pointer, null included, restarts the frame count and allows one new press.
    if (endScreen != endScreen_) {
        endScreen_ = endScreen;
        endFrames_ = 0;
        asked_ = false;
    }
    if (prompt != prompt_) {
        prompt_ = prompt;
        promptFrames_ = 0;
        answered_ = false;
    }
    // Asked by the other first, the prompt answers instead (below).
    if (endScreen && mode_ == Mode::Ask && !asked_ && ++endFrames_ >= kAskDelayFrames &&
        endScreen->IsRematchAvailable() && endScreen->IntroAnimationDone() && !prompt) {
        asked_ = true;
        eng::Log::info("[AutoRematch] Rematch pressed");
        // Through the button, as a finger would press it.
        if (endScreen->rematchButtonControl)
            endScreen->rematchButtonControl->onClick.raise();
        else
            endScreen->OnClickRematch();
    }
    // A player who wants a rematch also takes the other's offer.
    if (prompt && !ScreenRematchPrompt::RematchInitiated && !answered_ &&
        ++promptFrames_ >= kAnswerDelayFrames) {
        answered_ = true;
        const bool accept = mode_ != Mode::Decline;
        eng::Log::info(std::string("[AutoRematch] Rematch ") + (accept ? "accepted" : "declined"));
        if (accept) {
            prompt->OnClickAccept();
        } else {
            prompt->OnClickCancel();
            // Starts the count towards leaving; a negative value means none is running. It
            // advances only while the prompt is gone and an end screen exists.
            sinceDecline_ = 0;
        }
    }
    // Having said no, the player leaves once the prompt has gone.
    if (sinceDecline_ >= 0 && !prompt && endScreen && ++sinceDecline_ >= kAnswerDelayFrames) {
        sinceDecline_ = -1;
        eng::Log::info("[AutoRematch] Continue pressed");
        endScreen->OnClickContinue();
    }
}

}  // namespace app
