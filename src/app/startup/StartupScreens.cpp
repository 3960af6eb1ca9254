/*
 * Registers the start-up component types as one set, guarded so that a repeated call does nothing.
 */
#include "app/startup/StartupScreens.h"

#include "app/startup/LogoAnimation.h"
#include "app/startup/ScreenInit.h"
#include "app/startup/ScreenLogos.h"
#include "app/startup/ScreenNoConnection.h"
#include "app/ui/ScreenPromptConfirm.h"
#include "app/ui/ScreenPromptContinue.h"
#include "engine/assets/component_registry.h"

namespace app {

void registerStartupScreens() {
    // "ScreenInit" stands for the whole set: once it is registered, the other types are skipped
    // too.
    if (eng::ComponentRegistry::contains("ScreenInit")) return;
    LogoAnimation::registerType();
    ScreenLogos::registerType();
    ScreenInit::registerType();
    ScreenNoConnection::registerType();
    ScreenPromptConfirm::registerType();
    ScreenPromptContinue::registerType();
}

}  // namespace app
