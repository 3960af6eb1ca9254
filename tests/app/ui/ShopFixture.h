// A world for the economy screens: a loaded database over a temporary
// folder with remote settings the test sets first, the clock on a test
// clock, the in-process ad network and store answering through its frames,
// the screens' real templates from the game's assets, and every flow raised
// recorded. Class-wide state is reset on both ends.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/common/TransitionManager.h"
#include "app/data/DatabaseFixture.h"
#include "app/data/TimeManager.h"
#include "app/data/save/PlayerData.h"
#include "app/states/GameStateHub.h"
#include "app/ui/ads/ScreenAdvertisementMock.h"
#include "app/ui/shop/ScreenIAP.h"
#include "app/ui/shop/ShopProducts.h"
#include "app/ui/shop/ShopScreens.h"
#include "engine/assets/asset_path.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/builtin_components.h"
#include "platform/InProcessServices.h"
#include "platform/store/InProcessPurchaseStore.h"
#include "pw/cloud/Cloud.h"
#include "pw/screens/Screen.h"
#include "pw/screens/ScreenTemplate.h"
#include "pw/sound/SoundManager.h"

namespace test {

inline std::filesystem::path shopAssets() {
    const char* env = std::getenv("QG_ASSETS");
    return env ? std::filesystem::path(env) : std::filesystem::path("assets");
}

inline void resetShopState() {
    app::ConstantsEvent::resetForTests();
    app::TransitionManager::resetForTests();
    app::I18n::resetForTests();
    app::GameStateHub::resetForTests();
    app::ScreenAdvertisementMock::resetForTests();
    app::ScreenIAP::resetForTests();
    pw::Cloud::resetForTests();
    pw::Screen::resetHooksForTests();
    pw::SoundManager::resetForTests();
}

class ShopFixture : public DatabaseFixture {
protected:
    ShopFixture() {
        resetShopState();
        eng::registerEngineComponents();
        pw::registerScreenComponents();
        app::registerShopScreens();
        services.setWorld(&world);
        purchases.setWorld(&world);
        world.setService<platform::Services>(&services.services);
        world.setService<platform::PurchaseStore>(&purchases);
        world.setService(&fulfilment);
        world.setService<eng::AssetStore>(&store);
        world.setService<eng::Preferences>(&prefs);
        app::ConstantsEvent::eventFlow.add(
            [this](app::FLOW flow, app::GameStateEnum) { flows.push_back(flow); });
        moves = app::GameStateHub::MoveToNextFlow.subscribe([this] { ++nextPopups; });
    }
    ~ShopFixture() override { resetShopState(); }

    // The database loaded with the remote values set so far, and the clock.
    void load() {
        app::Database* database = createDatabase();
        database->loadManifests(store);
        EXPECT_TRUE(finish(database->Load()));
        world.createObject("Clock")->addComponent<app::TimeManager>(clock);
    }
    app::Save::PlayerData& player() { return *app::Database::PlayerData(); }

    template <class T>
    T* openScreen(const std::string& id) {
        auto package = store.openPackage("AssetBundles/screens/" + eng::toLowerAscii(id));
        EXPECT_TRUE(package) << id;
        if (!package) return nullptr;
        auto tmpl = package->loadTemplate(id);
        EXPECT_TRUE(tmpl) << id;
        if (!tmpl) return nullptr;
        eng::GameObject* root = eng::instantiate(world, *tmpl);
        T* screen = root ? root->getComponent<T>() : nullptr;
        frame();  // first frame
        return screen;
    }
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i)
            frame();
    }
    int raisedCount(app::FLOW flow) const {
        int n = 0;
        for (app::FLOW f : flows)
            n += f == flow;
        return n;
    }

    eng::AssetStore store{shopAssets(), shopAssets() / "Resources"};
    platform::InProcessServices services;
    platform::InProcessPurchaseStore purchases;
    app::PurchaseFulfilment fulfilment;  // after the store: stops listening first
    std::vector<app::FLOW> flows;
    int nextPopups = 0;
    eng::Subscription moves;
};

}  // namespace test
