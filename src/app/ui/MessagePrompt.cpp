/*
 * Runs the life of a modal prompt: input is switched off in awake, the message animates in from
 * showMessage, closeAnimated plays the way out, and onDestroy puts the input flag back.
 */
#include "app/ui/MessagePrompt.h"
#include "app/ui/OptionalParts.h"

#include "app/common/TransitionManager.h"
#include "engine/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/input/InputManager.h"

namespace app {

void MessagePrompt::awake() {
    // The old value is read before it is overwritten. A prompt opened over another finds false and
    // restores false, so input stays blocked for the one beneath.
    enabledOnOpen = pw::InputManager::enabled;
    pw::InputManager::enabled = false;
}

void MessagePrompt::onDestroy() {
    pw::InputManager::enabled = enabledOnOpen;
}

void MessagePrompt::showMessage(const std::string& message) {
    pw::Screen::start();
    setCaption(promptText, message);
    if (TransitionManager* transitions = world().service<TransitionManager>()) {
        transitions->AlphaIn(graphicOf(clickWall), nullptr);
        transitions->BounceScreenIn(trayGO, nullptr);
    }
}

void MessagePrompt::closeAnimated(std::function<void()> done) {
    // The animation may finish after the prompt is gone, so the callback checks this reference
    // before it touches anything, `done` included.
    eng::Ref<MessagePrompt> self(this);
    auto finish = [self, done = std::move(done)] {
        MessagePrompt* prompt = self.get();
        if (!prompt) return;
        if (done) done();
        // Named explicitly to skip the virtual Close, which would start the closing animation
        // again.
        prompt->pw::Screen::Close();
    };
    TransitionManager* transitions = world().service<TransitionManager>();
    if (!transitions) {
        finish();
        return;
    }
    transitions->AlphaOut(graphicOf(clickWall), nullptr);
    transitions->BounceScreenOut(trayGO, std::move(finish));
}

void MessagePrompt::setCaption(eng::Label* label, const std::string& text) {
    if (label) label->setText(text);
}

}  // namespace app
