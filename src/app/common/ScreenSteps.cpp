#include "app/common/ScreenSteps.h"

#include "engine/log.h"
#include "pw/screens/ScreenManager.h"

namespace app::flows {

namespace {

using pw::Screens::ScreenManager;

eng::Transform* screenStepsUiRoot() {
    ScreenAssets* registry = ScreenAssets::Instance();
    return registry ? registry->UserInterfaceTransform() : nullptr;
}

}  // namespace

pw::ScreenTemplatePtr screen(ScreenKey key) {
    ScreenAssets* registry = ScreenAssets::Instance();
    if (!registry) {
        eng::Log::error("[FlowTable] No screen registry: " +
                        ScreenAssets::defaultDescriptor(key).ScreenID() + " cannot be reached");
        return nullptr;
    }
    return registry->GetScreen(key);
}

void open(ScreenKey key, GameStateEnum state) {
    pw::ScreenTemplatePtr tmpl = screen(key);
    ScreenManager::OpenScreen(tmpl, screenStepsUiRoot(), ScreenStateOf(state));
}

void close(ScreenKey key) {
    // A screen whose template was never loaded cannot be open: closing it
    // must not load (or look for) its package.
    ScreenAssets* registry = ScreenAssets::Instance();
    ScreenManager::CloseScreen(registry ? registry->LoadedScreen(key) : screen(key));
}

void change(ScreenKey key, GameStateEnum state) {
    ScreenManager::ChangeScreenTo(screen(key), screenStepsUiRoot(), ScreenStateOf(state));
}

bool isOpen(ScreenKey key) {
    // As for close: a screen whose template was never loaded is not open,
    // and asking must not go looking for its package.
    ScreenAssets* registry = ScreenAssets::Instance();
    return ScreenManager::IsScreenOpen(registry ? registry->LoadedScreen(key) : screen(key));
}

void closeAll() {
    ScreenManager::CloseAllScreens();
}

}  // namespace app::flows
