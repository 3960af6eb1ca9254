// Database::Load.
#include <exception>

#include "app/common/ConstantsApp.h"
#include "app/data/Database.h"
#include "app/data/save/LocalSaver.h"
#include "app/data/save/SaveDataCompare.h"
#include "app/data/save/ServerSaver.h"
#include "engine/log.h"
#include "platform/remote_settings/RemoteSettings.h"

namespace app {

// What one read of the server gave. A null pointer means that the copy was absent or unreadable;
// the key set tells the two apart, which pickRecords needs.
struct Database::ServerCopies {
    std::unique_ptr<app::GameData> game;
    std::unique_ptr<app::Save::PlayerData> player;
    std::unique_ptr<app::InventoryData> inventory;
    std::unique_ptr<app::SinglePlayerData> singlePlayer;
    std::set<std::string> unreadable;  // keys
};

namespace {

// The server's value laid over a new record; an unreadable one is kept aside
// in a file and counts as absent.
template <class T>
std::unique_ptr<T> fromServer(const platform::StorageObject& object, const LocalSaver& saver,
                              std::set<std::string>& unreadable) {
    auto record = std::make_unique<T>();
    eng::JsonStatus status = eng::fromJsonOverwrite(object.value, *record);
    if (status) return record;
    // The raw text and the parse error are put aside before the null is returned, and the key is
    // noted so that pickRecords can protect the server copy.
    saver.keepServerCopy(T::FILE_NAME, object.value, status.error);
    unreadable.insert(object.key);
    return nullptr;
}

}  // namespace

Database::ServerCopies Database::readServerCopies(
    const std::vector<platform::StorageObject>& objects) const {
    ServerCopies copies;
    for (const auto& object : objects) {
        // Objects of other collections are skipped, and so are unknown keys in this one.
        if (object.collection != SaveData::COLLECTION) continue;
        if (object.key == GameData::KEY)
            copies.game = fromServer<app::GameData>(object, *localSaver_, copies.unreadable);
        else if (object.key == Save::PlayerData::KEY)
            copies.player =
                fromServer<app::Save::PlayerData>(object, *localSaver_, copies.unreadable);
        else if (object.key == InventoryData::KEY)
            copies.inventory =
                fromServer<app::InventoryData>(object, *localSaver_, copies.unreadable);
        else if (object.key == SinglePlayerData::KEY)
            copies.singlePlayer =
                fromServer<app::SinglePlayerData>(object, *localSaver_, copies.unreadable);
    }
    return copies;
}

eng::AsyncOp Database::Load() {
    // Callers that arrive during a load share its operation. A finished one is not reused, so a
    // later call reads everything again.
    if (loading_ && !loading_->isDone()) return loading_;
    auto op = std::make_shared<eng::AsyncOperation>();
    loading_ = op;
    // The callbacks below hold a plain this pointer and may run after the component is destroyed.
    // Each one tests this weak pointer before touching a member.
    std::weak_ptr<int> alive = alive_;
    // Runs now or when the server answers.
    auto pick = [this, alive, op](ServerCopies server) {
        if (alive.expired()) return op->complete("the database is gone");
        try {
            // The operation completes only after picking and the first local save have returned.
            // An exception from either must complete it too, or every later Load would be handed
            // the same unfinished operation.
            pickRecords(std::move(server));
            op->complete();
        } catch (const std::exception& e) {
            eng::Log::error(std::string("Database: loading the saves failed: ") + e.what());
            op->complete(e.what());
        }
    };

    // A load run by Delete leaves the hold on sends in place; any other load lifts it.
    if (!loadingForDelete_) sendsHeld_ = false;
    // The records read every older layout (unknown keys are ignored, missing
    // ones keep their defaults), so another version never starts over.
    const std::string version = SaveVersion();
    if (version != SAVE_VERSION)
        eng::Log::info("Database: the saves were written by save version \"" + version +
                       "\"; reading them as they are");

    // Picking runs at once here, so the operation is already done when it is returned. Delete
    // tests for that before it waits for completion.
    if (ConstantsApp::OfflineModeEnabled || !serverSaver_) {
        serverWritesAllowed_ = false;  // never read: never overwrite
        pick({});
        return op;
    }
    // This may run only after a pending delete is confirmed, so it checks again that the database
    // lives and asks for the current user at that moment.
    auto read = [this, alive, pick] {
        if (alive.expired()) return pick({});
        serverSaver_->Load(serverIds(currentUser(), true),
                           [this, alive, pick](std::optional<ServerSaver::Objects> objects) {
                               if (alive.expired()) return pick({});
                               // A failed read is not an empty server: keep its copies safe.
                               serverWritesAllowed_ = objects.has_value();
                               // After a failed read the empty set leaves just the local files and
                               // defaults to pick from.
                               pick(objects ? readServerCopies(*objects) : ServerCopies{});
                           });
    };
    if (!deletePending()) {
        read();
        return op;
    }
    // The copies of a deleted account must never come back: finish the delete first.
    retryDelete([this, alive, pick, read](bool deleted) {
        // Only a confirmed delete leads on to reading the server. A refused one turns server
        // writes off and picks from the local files alone.
        if (deleted) return read();
        if (!alive.expired()) {
            serverWritesAllowed_ = false;
            deleteJustRefused_ = true;  // the save that ends the load need not ask again
        }
        pick({});
    });
    return op;
}

// Each record is picked on its own, so the game record may come from the server while the
// inventory comes from its local file.
void Database::pickRecords(ServerCopies server) {
    auto localRemote = localSaver_->Load<app::RemoteSettingsData>();
    auto localGame = localSaver_->Load<app::GameData>();
    auto localPlayer = localSaver_->Load<app::Save::PlayerData>();
    auto localInventory = localSaver_->Load<app::InventoryData>();
    auto localSinglePlayer = localSaver_->Load<app::SinglePlayerData>();

    // Remote settings are not among the keys read from the server, so there is nothing to compare:
    // the local file or defaults.
    remoteSettingsData_ =
        localRemote ? std::move(localRemote) : std::make_unique<app::RemoteSettingsData>();

    // A record that starts new must not replace a server copy nobody could read.
    heldServerKeys_.clear();
    // A key is held only if its server copy is unreadable and no local file was read. With a local
    // game record, an unreadable server game copy is not held.
    auto hold = [&](std::string_view key, bool hasLocal) {
        if (!hasLocal && server.unreadable.contains(std::string(key))) {
            eng::Log::warning("Database: the server copy of " + std::string(key) +
                              " is unreadable and there is no local copy; starting new without "
                              "writing over it");
            heldServerKeys_.insert(std::string(key));
        }
    };
    // These tests must come before the comparisons, which move the local pointers away and would
    // make every record look absent.
    hold(GameData::KEY, localGame != nullptr);
    hold(Save::PlayerData::KEY, localPlayer != nullptr);
    hold(InventoryData::KEY, localInventory != nullptr);

    gameData_ = SaveData::Compare(std::move(server.game), std::move(localGame));
    playerData_ = SaveData::Compare(std::move(server.player), std::move(localPlayer));
    inventoryData_ = SaveData::Compare(std::move(server.inventory), std::move(localInventory));
    singlePlayerData_ =
        SaveData::Compare(std::move(server.singlePlayer), std::move(localSinglePlayer));
    // The player and inventory records are new objects now and need their host before the save in
    // finishLoad.
    hostRecords();
    finishLoad();
}

// Subscribing comes before the forced update so that the newly picked settings record is already
// listening when it happens. Saving is switched on only once all records are in place, and must be
// on before the closing Save, which writes locally without asking for the server.
void Database::finishLoad() {
    if (services_.remoteSettings) {
        remoteSettingsData_->Subscribe(*services_.remoteSettings);
        services_.remoteSettings->forceUpdate();
    }
    if (services_.applyMutes) services_.applyMutes(*gameData_);
    flagCanSave_ = true;
    Save(false);
}

}  // namespace app
