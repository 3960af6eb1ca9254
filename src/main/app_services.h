// The application-wide services every scene reaches through the world:
// the application (data folder, device id), the preferences file, the asset
// store (with the framework's asset manager and XML save layer), the
// expansion-file store, the game server (accounts, sessions, storage,
// leaderboards: over the network in a windowed run, in-process headless),
// the remote settings and the outside services (social log-ins, analytics,
// ads, attribution, in-process); and the
// database object, which lives for the whole run and must exist before the
// application root is created.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/application.h"
#include "engine/assets/asset_store.h"
#include "engine/backend/run_options.h"
#include "engine/prefs.h"
#include "engine/render/sprite_atlas.h"
#include "platform/InProcessServices.h"
#include "platform/MainThreadInbox.h"
#include "platform/browser/DesktopBrowser.h"
#include "platform/gameserver/InProcessLeaderboards.h"
#include "platform/gameserver/NakamaClient.h"
#include "platform/gameserver/NakamaStorage.h"
#include "platform/remote_settings/InProcessRemoteSettings.h"
#include "platform/storage/InProcessGameStorage.h"
#include "platform/store/InProcessExpansionStore.h"
#include "platform/store/InProcessPurchaseStore.h"
#include "platform/support/DesktopCustomerSupport.h"

namespace app {
class Database;
}
namespace eng {
class World;
}

namespace qg {

class AppServices {
public:
    // Diamonds the stand-in offer wall pays for a visit.
    static constexpr int kOfferwallCreditsPerVisit = 5;

    // Folders come from the options, else the platform defaults.
    AppServices(const eng::RunOptions& options, const std::string& argv0);

    // Registers the services with the world, then creates the database object.
    void attach(eng::World& world);
    // On quit: the preferences file is the only thing written here.
    void save();

    eng::Application& app() { return *app_; }
    eng::Preferences& prefs() { return *prefs_; }
    eng::AssetStore& assets() { return *assets_; }
    platform::GameStorage* storage() { return storage_; }  // null before attach
    platform::RemoteSettings& remoteSettings() { return remoteSettings_; }
    app::Database* database() { return database_; }  // null before attach
    platform::InProcessServices& outside() { return outside_; }
    bool usesNetworkServer() const { return serverOptions_.has_value(); }

private:
    std::unique_ptr<eng::Application> app_;
    std::unique_ptr<eng::Preferences> prefs_;
    std::unique_ptr<eng::AssetStore> assets_;
    std::unique_ptr<eng::SpriteAtlas> atlas_;  // sprite names for drawing
    // Outlive the world: its records stay subscribed to the remote settings
    // until it is gone, and pending storage answers hold only shared state.
    platform::InProcessRemoteSettings remoteSettings_;
    std::unique_ptr<platform::InProcessGameStorage> inProcessStorage_;  // answers through the world
    platform::GameStorage* storage_ = nullptr;
    // Log-ins and sessions answer through the world's frames; a session
    // signs the storage in as its user.
    platform::InProcessServices outside_;
    platform::InProcessLeaderboards leaderboards_;
    // The network game server, when the run uses one: its answers wait in
    // the inbox for the world's frames. The client goes before the inbox.
    platform::MainThreadInbox inbox_;
    std::optional<platform::GameServerOptions> serverOptions_;
    std::unique_ptr<platform::NakamaClient> server_;
    std::unique_ptr<platform::NakamaStorage> serverStorage_;
    // On the desktop the assets folder plays the store's expansion file.
    std::unique_ptr<platform::InProcessExpansionStore> expansion_;
    platform::InProcessPurchaseStore purchases_;
    // Web pages and the support pages go to the system browser (only
    // logged under QG_BROWSER=log or without a display).
    platform::DesktopBrowser browser_;
    platform::DesktopCustomerSupport support_{browser_};
    app::Database* database_ = nullptr;
};

}  // namespace qg
