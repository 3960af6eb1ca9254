// Database::Load and Database::Delete.
#include <exception>

#include "app/ConstantsApp.h"
#include "app/data/Database.h"
#include "app/data/save/LocalSaver.h"
#include "app/data/save/SaveDataCompare.h"
#include "app/data/save/ServerSaver.h"
#include "engine/log.h"
#include "platform/remote_settings/RemoteSettings.h"

namespace app {

namespace {

constexpr std::string_view kServerKeys[] = {GameData::KEY, Save::PlayerData::KEY,
                                            InventoryData::KEY, SinglePlayerData::KEY};

std::vector<platform::StorageObjectId> serverIds(const DatabaseServices& services) {
    const std::string user = services.userId ? services.userId() : std::string();
    std::vector<platform::StorageObjectId> ids;
    for (std::string_view key : kServerKeys)
        ids.push_back({std::string(SaveData::COLLECTION), std::string(key), user});
    return ids;
}

// The server's value laid over a new record; an unreadable one counts as absent.
template <class T>
std::unique_ptr<T> fromServer(const platform::StorageObject& object) {
    auto record = std::make_unique<T>();
    eng::JsonStatus status = eng::fromJsonOverwrite(object.value, *record);
    if (status) return record;
    eng::Log::warning("Server copy of " + object.key + " is unreadable (" + status.error +
                      "); going on without it");
    return nullptr;
}

}  // namespace

struct Database::ServerCopies {
    std::unique_ptr<app::GameData> game;
    std::unique_ptr<app::Save::PlayerData> player;
    std::unique_ptr<app::InventoryData> inventory;
    std::unique_ptr<app::SinglePlayerData> singlePlayer;

    static ServerCopies from(const std::vector<platform::StorageObject>& objects) {
        ServerCopies copies;
        for (const auto& object : objects) {
            if (object.collection != SaveData::COLLECTION) continue;
            if (object.key == GameData::KEY)
                copies.game = fromServer<app::GameData>(object);
            else if (object.key == Save::PlayerData::KEY)
                copies.player = fromServer<app::Save::PlayerData>(object);
            else if (object.key == InventoryData::KEY)
                copies.inventory = fromServer<app::InventoryData>(object);
            else if (object.key == SinglePlayerData::KEY)
                copies.singlePlayer = fromServer<app::SinglePlayerData>(object);
        }
        return copies;
    }
};

eng::AsyncOp Database::Load() {
    if (loading_ && !loading_->isDone()) return loading_;
    auto op = std::make_shared<eng::AsyncOperation>();
    loading_ = op;
    std::weak_ptr<int> alive = alive_;
    // Runs now or when the server answers.
    auto pick = [this, alive, op](ServerCopies server) {
        if (alive.expired()) return op->complete("the database is gone");
        try {
            pickRecords(std::move(server));
            op->complete();
        } catch (const std::exception& e) {
            eng::Log::error(std::string("Database: loading the saves failed: ") + e.what());
            op->complete(e.what());
        }
    };

    if (SaveVersion() != SAVE_VERSION) {
        // An older save layout: start over; the next server save replaces the server copies.
        freshRecords();
        serverWritesAllowed_ = true;
        try {
            finishLoad();
            op->complete();
        } catch (const std::exception& e) {
            eng::Log::error(std::string("Database: loading the saves failed: ") + e.what());
            op->complete(e.what());
        }
        return op;
    }
    if (ConstantsApp::OfflineModeEnabled || !serverSaver_) {
        serverWritesAllowed_ = false;  // never read: never overwrite
        pick({});
        return op;
    }
    serverSaver_->Load(serverIds(services_),
                       [this, alive, pick](std::optional<ServerSaver::Objects> objects) {
                           if (alive.expired()) return pick({});
                           // A failed read is not an empty server: keep its copies safe.
                           serverWritesAllowed_ = objects.has_value();
                           pick(objects ? ServerCopies::from(*objects) : ServerCopies{});
                       });
    return op;
}

void Database::pickRecords(ServerCopies server) {
    auto localRemote = localSaver_->Load<app::RemoteSettingsData>();
    auto localGame = localSaver_->Load<app::GameData>();
    auto localPlayer = localSaver_->Load<app::Save::PlayerData>();
    auto localInventory = localSaver_->Load<app::InventoryData>();
    auto localSinglePlayer = localSaver_->Load<app::SinglePlayerData>();

    remoteSettingsData_ =
        localRemote ? std::move(localRemote) : std::make_unique<app::RemoteSettingsData>();

    // The game records decide every merge, so they are compared as copies.
    auto serverGame = server.game ? std::make_unique<app::GameData>(*server.game) : nullptr;
    auto localGameCopy = localGame ? std::make_unique<app::GameData>(*localGame) : nullptr;
    gameData_ = SaveData::Compare(std::move(serverGame), std::move(localGameCopy),
                                  server.game.get(), localGame.get());
    playerData_ = SaveData::Compare(std::move(server.player), std::move(localPlayer),
                                    server.game.get(), localGame.get());
    inventoryData_ = SaveData::Compare(std::move(server.inventory), std::move(localInventory),
                                       server.game.get(), localGame.get());
    singlePlayerData_ =
        SaveData::Compare(std::move(server.singlePlayer), std::move(localSinglePlayer),
                          server.game.get(), localGame.get());
    finishLoad();
}

void Database::finishLoad() {
    if (services_.remoteSettings) {
        remoteSettingsData_->Subscribe(*services_.remoteSettings);
        services_.remoteSettings->forceUpdate();
    }
    if (services_.applyMutes) services_.applyMutes(*gameData_);
    flagCanSave_ = true;
    Save(false);
}

eng::AsyncOp Database::Delete() {
    auto op = std::make_shared<eng::AsyncOperation>();
    // Nothing may write the old records back while they are being wiped.
    flagCanSave_ = false;
    localSaver_->Delete(*remoteSettingsData_);
    localSaver_->Delete(*gameData_);
    localSaver_->Delete(*playerData_);
    localSaver_->Delete(*inventoryData_);
    localSaver_->Delete(*singlePlayerData_);
    ConstantsApp::singlePlayerZoneId = 1;

    std::weak_ptr<int> alive = alive_;
    auto reload = [this, alive, op] {
        if (alive.expired()) return op->complete("the database is gone");
        eng::AsyncOp load = Load();
        if (load->isDone())
            op->complete(load->error());
        else
            load->completed.add([op](eng::AsyncOperation& done) { op->complete(done.error()); });
    };
    if (ConstantsApp::OfflineModeEnabled || !serverSaver_)
        reload();
    else
        serverSaver_->Delete(serverIds(services_), reload);
    return op;
}

}  // namespace app
