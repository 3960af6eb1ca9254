#include "main/app_services.h"
#include "main/desktop_facebook_people.h"
#include "main/desktop_remote_settings.h"

#include <cstdlib>

#include "app/data/Database.h"
#include "app/match/MatchLeaderboard.h"
#include "app/network/GameServer.h"
#include "app/network/NodeServer.h"
#include "app/ui/settings/SoundMutes.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "main/app_paths.h"
#include "main/game_server_settings.h"
#include "main/web_service_settings.h"
#include "platform/facebook/GraphRequests.h"
#include "platform/http/CurlHttpClient.h"
#include "pw/assets/AssetManager.h"
#include "pw/saving/SaveLoadXml.h"
#include "pw/saving/SaveSettings.h"
#include "pw/scheduling/UnscaledUpdate.h"

namespace qg {

AppServices::AppServices(const eng::RunOptions& options, const std::string& argv0) {
    std::filesystem::path data = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
    std::filesystem::path assets =
        options.assetsDir.empty() ? findAssetsDir(argv0) : options.assetsDir;
    std::error_code ec;
    if (assets.empty() || !std::filesystem::is_directory(assets, ec))
        eng::Log::warning("Assets folder not found" +
                          (assets.empty() ? std::string() : " at " + assets.string()) +
                          "; running without assets");
    // The assets folder holds the packages; built-in resources sit in its Resources folder.
    app_ =
        std::make_unique<eng::Application>(data, assets, eng::Application::localeFromEnvironment());
    prefs_ = std::make_unique<eng::Preferences>(data / "prefs.json");
    assets_ = std::make_unique<eng::AssetStore>(assets, assets / "Resources");
    atlas_ = std::make_unique<eng::SpriteAtlas>(*assets_);
    eng::Log::info("Data folder " + data.string() + ", assets " + assets.string());
    serverOptions_ = gameServerSettings(options, *prefs_);
    holdDesktopRemoteSettings(*assets_, remoteSettings_);
    holdDesktopFacebookPeople(*assets_, assets, outside_.facebook, outside_.graph);
}

void AppServices::attach(eng::World& world) {
    world.setService(app_.get());
    world.setService(prefs_.get());
    world.setService(assets_.get());
    world.setService(atlas_.get());
    world.setService<platform::RemoteSettings>(&remoteSettings_);
    outside_.setWorld(&world);
    // Without an ad network, each offer-wall visit pays as one offer done.
    outside_.advertising.setOfferwallCreditsPerVisit(kOfferwallCreditsPerVisit);
    if (serverOptions_) {
        eng::Log::info("Game server " + serverOptions_->host + ":" +
                       std::to_string(serverOptions_->port));
        inbox_.attach(world);
        // The desktop's Play Games and Facebook stand-ins sign in as the
        // server's test identities when told which (scripts/play hands each
        // window its own).
        if (const char* token = std::getenv("QG_GOOGLE_TOKEN"); token && *token)
            outside_.googlePlayGames.setIdToken(token);
        if (const char* token = std::getenv("QG_FACEBOOK_TOKEN"); token && *token)
            outside_.facebook.setAccessToken(token);
        // Its name too: the name the player is shown by.
        if (const char* name = std::getenv("QG_GOOGLE_NAME"); name && *name)
            outside_.googlePlayGames.setUserName(name);
        server_ = std::make_unique<platform::NakamaClient>(*serverOptions_, inbox_.poster());
        serverStorage_ = std::make_unique<platform::NakamaStorage>(*server_);
        platform::NakamaStorage* storage = serverStorage_.get();
        server_->setSessionListener(
            [storage](const platform::GameSession& session) { storage->signIn(session); });
        storage_ = storage;
        outside_.services.gameServer = server_.get();
        app::GameServer::setClient(server_.get());
        // The campaign's followers board is written at every level end.
        app::MatchLeaderboard::setClient(server_.get());
        world.setService<platform::LeaderboardClient>(server_.get());
    } else {
        inProcessStorage_ = std::make_unique<platform::InProcessGameStorage>(world);
        platform::InProcessGameStorage* storage = inProcessStorage_.get();
        outside_.gameServer.setSessionListener(
            [storage](const platform::GameSession& session) { storage->signIn(session.userId); });
        storage_ = storage;
        app::GameServer::setClient(&outside_.gameServer);
        leaderboards_.setWorld(&world);
        app::MatchLeaderboard::setClient(&leaderboards_);
        world.setService<platform::LeaderboardClient>(&leaderboards_);
    }
    world.setService<platform::GameStorage>(storage_);
    world.setService<platform::Services>(&outside_.services);
    world.setService<platform::GraphRequests>(&outside_.graph);
    // The web service lives beside a network game server; without one the
    // run sends nothing there.
    if (auto web = webServiceAddress(serverOptions_, *prefs_)) {
        eng::Log::info("Web service " + *web);
        app::NodeServer::configure(std::make_shared<platform::CurlHttpClient>(), *web);
    }
    expansion_ = std::make_unique<platform::InProcessExpansionStore>(app_->streamingAssetsPath());
    world.setService<platform::ExpansionStore>(expansion_.get());
    // In-app purchases: the desktop's store stand-in answers on the next frame.
    purchases_.setWorld(&world);
    world.setService<platform::PurchaseStore>(&purchases_);
    world.setService<platform::Browser>(&browser_);
    world.setService<platform::CustomerSupport>(&support_);
    // The framework's asset manager sweeps on the unscaled tick; it does
    // nothing until its first use. The XML save layer writes to the data folder.
    pw::AssetManager::attach(world, *assets_);
    pw::unscaledUpdateEvent().add([](float dt) { pw::AssetManager::update(dt); });
    pw::SaveLoadXml::configure(pw::SaveSettings::forApplication(*app_));
    // The database takes its services from the world as it wakes, and keeps
    // its object across scene loads.
    app::DatabaseServices databaseServices;
    databaseServices.userId = [] { return app::GameServer::UserId(); };
    databaseServices.onNetworkError = [] { app::GameServer::HandleNetworkError(); };
    // The player's sound choices reach the channels as the saves load.
    databaseServices.applyMutes = app::ApplySoundMutes;
    database_ = world.createObject("Database")->addComponent<app::Database>(databaseServices);
}

void AppServices::save() {
    prefs_->save();
}

}  // namespace qg
