// The start-up world with the game's manifests and the economy screens'
// types, a remote settings source a test can change, and helpers to open a
// prompt from its real template and to count purchase actions.
#pragma once

#include <string>
#include <string_view>

#include "app/common/CloudKeys.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/save/InventoryData.h"
#include "app/data/save/PlayerData.h"
#include "app/startup/StartupFixture.h"
#include "app/ui/ScreenProgressionRewards.h"
#include "app/ui/prompts/EconomyScreens.h"
#include "app/ui/prompts/PurchaseHandOver.h"
#include "platform/remote_settings/InProcessRemoteSettings.h"
#include "pw/cloud/Cloud.h"

namespace test {

class EconomyFixture : public StartupFixture {
protected:
    EconomyFixture() {
        app::registerEconomyScreens();
        database->loadManifests(store);
        pw::Cloud::resetForTests();
        app::ScreenProgressionRewards::resetForTests();
        actionHandler = app::ConstantsEvent::eventPurchaseAction.subscribe([this] {
            ++actions;
            actionKind = app::PurchaseHandOver::Read().kind;
        });
    }
    ~EconomyFixture() override {
        actionHandler.reset();
        pw::Cloud::resetForTests();
        app::ScreenProgressionRewards::resetForTests();
    }

    template <class T>
    void setRemote(std::string_view key, T value) {
        remote.set(std::string(key), value);
        app::Database::RemoteSettingsData()->OnRemoteSettingsUpdated(remote);
    }

    // Opened as a flow opens it: listed with the screen manager, first frame run.
    template <class T>
    T* open(const std::string& id) {
        auto package = store.openPackage("AssetBundles/screens/" + eng::toLowerAscii(id));
        auto tmpl = package ? pw::ScreenTemplate::from(package->loadTemplate(id)) : nullptr;
        EXPECT_TRUE(tmpl) << id;
        if (!tmpl) return nullptr;
        pw::Screens::ScreenManager::OpenScreen(tmpl, nullptr,
                                               app::ScreenStateOf(app::GameStateEnum::Hub));
        T* screen = nullptr;
        for (pw::Screen* s : pw::Screens::ScreenManager::screens())
            if (s->ID() == id) screen = dynamic_cast<T*>(s);
        frame();
        return screen;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    app::Save::PlayerData& player() { return *app::Database::PlayerData(); }
    app::InventoryData& inventory() { return *app::Database::InventoryData(); }

    platform::InProcessRemoteSettings remote;
    int actions = 0;
    std::optional<app::CURRENCY_TYPE> actionKind;
    eng::Subscription actionHandler;
};

}  // namespace test
