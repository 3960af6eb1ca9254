/*
 * Turns the menu's button clicks into flow events and keeps the sound picture in step with the
 * game's mute. registerType ties the template's fields and buttons to the screen; nothing here
 * closes or opens a panel directly.
 */
#include "app/ui/ingame/ScreenGameplayMenu.h"

#include "app/common/ConstantsEvent.h"
#include "app/ui/TemplateRefs.h"
#include "engine/assets/template_fields.h"
#include "engine/ui/image.h"
#include "pw/screens/ScreenTemplate.h"
#include "pw/sound/SoundManager.h"

namespace app {

void ScreenGameplayMenu::start() {
    // The title is a plain label, translated by the base step.
    showMessage(std::string());
    // The mute may already be on when the menu opens, so the picture is set from it at once.
    showSound();
}

void ScreenGameplayMenu::onButtonResumeClick() {
    ConstantsEvent::dispatchFlow(FLOW::GAMEPLAY_MENU_CLOSE);
}

void ScreenGameplayMenu::onButtonExitClick() {
    ConstantsEvent::dispatchFlow(FLOW::QUIT_CONFIRM_OPEN);
}

void ScreenGameplayMenu::onButtonSoundToggleClick() {
    pw::SoundManager::setMute(!pw::SoundManager::Mute());
    // Reads the mute again, so it has to follow the flip.
    showSound();
}

void ScreenGameplayMenu::onButtonHelpClick() {
    ConstantsEvent::dispatchFlow(FLOW::HELP_OPEN);
}

void ScreenGameplayMenu::showSound() {
    // The picture is optional: without it the switch still works, only unseen.
    if (soundToggleButton)
        soundToggleButton->setSprite(pw::SoundManager::Mute() ? soundOffSprite : soundOnSprite);
}

void ScreenGameplayMenu::registerType() {
    pw::ScreenTypes::add<ScreenGameplayMenu>(
        "ScreenGameplayMenu",
        [](ScreenGameplayMenu& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "clickWall", s.clickWall);
            bindRef(ctx, f, "tray", s.trayGO);
            bindRef(ctx, f, "soundToggleButton", s.soundToggleButton);
            // A missing or empty field keeps the default sprite from the header.
            if (std::string on = eng::jsonString(f, "soundOnSprite"); !on.empty())
                s.soundOnSprite = on;
            if (std::string off = eng::jsonString(f, "soundOffSprite"); !off.empty())
                s.soundOffSprite = off;
            // The click handlers keep this raw pointer, so the screen must live as long as its
            // buttons can be pressed.
            ScreenGameplayMenu* self = &s;
            wireClick(ctx, f, "resumeButton", [self] { self->onButtonResumeClick(); });
            wireClick(ctx, f, "exitButton", [self] { self->onButtonExitClick(); });
            wireClick(ctx, f, "soundButton", [self] { self->onButtonSoundToggleClick(); });
            wireClick(ctx, f, "helpButton", [self] { self->onButtonHelpClick(); });
        });
}

}  // namespace app
