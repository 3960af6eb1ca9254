// The single owner of the game's persistent state for the whole run: the five
// save records and the eight static data manifests.
//
// Load picks each record from its local file or its game-server copy, the one
// saved last (SaveDataCompare.h), and must finish before anything is saved.
// Saves of another save version are read as they are, never thrown away.
// Save writes the dirty records to their files at once and, when asked and
// online, the game, player and inventory records to the server, except a
// record whose server copy has become newer than this device's. Delete wipes
// both and loads fresh records.
//
// Every local save of lasting progress also sends the records to the server,
// coalesced: the first save after a send starts a short wait, and one send
// at its end carries everything saved meanwhile (no frame waits for it).
// Pausing and quitting send at once what waits. Offline, or when this run
// could not read the server copies, progress stays local; the next run that
// reads them merges by save time and sends the newer records up.
//
// Until the first load the records are fresh defaults, never null, and saving
// is off. When this run could not read the server copies (offline, or the
// read failed) the server copies are never overwritten by this run's data,
// and a server copy that could not be read is not overwritten by a fresh
// record.
//
// A delete the server has not confirmed stays pending across runs (the
// preference "pending-delete" holds the account's user id): every load and
// save retries it first, and no load reads the server copies back meanwhile.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/Clock.h"
#include "app/data/Manifests.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/save/GameData.h"
#include "app/data/save/InventoryData.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/SaveRecordHost.h"
#include "app/data/save/SinglePlayerData.h"
#include "engine/async_op.h"
#include "engine/component.h"

namespace eng {
class Application;
class AssetStore;
class Preferences;
}  // namespace eng

namespace platform {
class GameStorage;
class RemoteSettings;
struct StorageObject;
struct StorageObjectId;
}  // namespace platform

namespace app {

class LocalSaver;
class ServerSaver;

// What the database works with. Null pointers are taken from the world's
// services when the component wakes; without storage it saves locally only.
struct DatabaseServices {
    eng::Application* application = nullptr;  // data folder, device id
    eng::Preferences* preferences = nullptr;  // "save-version", "isMusicMuted"
    platform::GameStorage* storage = nullptr;
    platform::RemoteSettings* remoteSettings = nullptr;
    std::function<std::string()> userId;              // the game server's signed-in user
    std::function<void()> onNetworkError;             // the game server's connection-loss handling
    std::function<void(const GameData&)> applyMutes;  // the sound channels' mutes
    const Clock* clock = nullptr;                     // stamps the saves; the device clock
};

class Database : public eng::Component, public SaveRecordHost {
public:
    static constexpr std::string_view SAVE_VERSION = "0.0.16";
    static inline const std::vector<int> DEFAULT_TRUCK_IDS{0, 1, 2};
    static inline const std::vector<int> DEFAULT_RECIPE_IDS{0, 1, 2};
    static inline const std::vector<int> DEFAULT_EMOJI_IDS{0};
    static inline const std::vector<int> DEFAULT_OUTFIT_IDS{0,   1,   2,   3,   11,  12,  101,
                                                            102, 103, 104, 105, 106, 107, 108,
                                                            109, 110, 111, 112, 113, 114, 115};
    static inline const std::vector<int> RARE_OUTFIT_IDS{11};

    explicit Database(DatabaseServices services = {});
    ~Database() override;

    // --- the live instance (null / empty without one) ---
    static Database* Instance() { return instance_; }
    static const std::string& DeviceID();
    static std::string SaveVersion();
    static void setSaveVersion(std::string_view version);  // written and flushed at once
    static app::GameData* GameData();
    static app::Save::PlayerData* PlayerData();
    static app::RemoteSettingsData* RemoteSettingsData();
    static app::InventoryData* InventoryData();
    static app::SinglePlayerData* SinglePlayerData();

    static const RecipeManifest::RecordMap& Recipes();
    static const OutfitManifest::RecordMap& Outfits();
    static const FoodmojiManifest::RecordMap& Foodmojis();
    static const QuestManifest::RecordMap& Quests();
    static const app::BotManifest::RecordMap& Bots();
    static const TruckManifest::RecordMap& Trucks();
    static const WorldManifest::RecordMap& Kingdoms();
    static const SinglePlayerCityManifest::RecordMap& Cities();
    static const app::BotManifest* BotManifest();
    static const std::string& DefaultProfilePicture();

    // --- for the records it holds ---
    TimeManager* RecordClock() const override;
    void SaveRecords() override { Save(false); }

    // --- operations ---
    // Completes (failed, with the reason, on an unexpected error) when every
    // record is picked and the first local save is done. A load already
    // running is returned as is.
    eng::AsyncOp Load();
    // Fire and forget: the local part is done when this returns. A local
    // save also queues a coalesced send to the server (see the top).
    void Save(bool pFlagSaveToServer);
    static constexpr double kServerSendDelay = 3.0;  // seconds, unscaled
    bool serverSendQueued() const { return serverSendDue_ >= 0; }
    // Online, with this run's server copies read: progress may go up.
    bool serverSendPossible() const;
    // Completes when the fresh records are loaded; failed, with the reason,
    // when the server copies could not be deleted yet (the delete is then
    // pending and retried).
    eng::AsyncOp Delete();

    // The scene's part: each manifest from its data asset. False when any is missing.
    bool loadManifests(eng::AssetStore& store);

    bool canSave() const { return flagCanSave_; }
    bool saving() const { return isSaving_; }
    bool serverWritesAllowed() const { return serverWritesAllowed_; }
    bool deletePending() const;
    // The last Delete could not remove every local save file.
    bool localDeleteFailed() const { return localDeleteFailed_; }

    // --- set by the scene ---
    RecipeManifest recipeManifest;
    TruckManifest truckManifest;
    OutfitManifest outfitManifest;
    FoodmojiManifest foodmojiManifest;
    WorldManifest kingdomManifest;
    SinglePlayerCityManifest singlePlayerCityManifest;
    QuestManifest questManifest;
    app::BotManifest botManifest;
    // Shown where a player has no picture of its own.
    std::string defaultProfilePicture = "portraits/default";

    // Scene-side setting of outfit records by id, `outfits[3] = record`; the
    // records go into the outfit manifest.
    class OutfitSlots {
    public:
        explicit OutfitSlots(OutfitManifest& manifest) : manifest_(manifest) {}
        struct Slot {
            OutfitManifest& manifest;
            int id;
            Slot& operator=(OutfitData record) {
                manifest.Set(id, std::move(record));
                return *this;
            }
        };
        Slot operator[](int id) { return Slot{manifest_, id}; }

    private:
        OutfitManifest& manifest_;
    };
    OutfitSlots outfits{outfitManifest};

    void awake() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;
    void update() override;

private:
    struct ServerCopies;

    void freshRecords();
    ServerCopies readServerCopies(const std::vector<platform::StorageObject>& objects) const;
    void pickRecords(ServerCopies server);
    void finishLoad();
    void writeLocal();
    void writeToServer(bool toServer);
    void finishSave(bool toServer);
    void queueServerSend();
    double clockNow() const;

    std::string currentUser() const;
    std::vector<platform::StorageObjectId> serverIds(const std::string& user,
                                                     bool withSinglePlayer) const;
    void setDeletePending(const std::string& user);
    void clearDeletePending();
    // Asks the server to delete the pending account's copies; done(true) when confirmed.
    void retryDelete(std::function<void(bool)> done);

    static inline Database* instance_ = nullptr;

    DatabaseServices services_;
    std::string deviceID_;
    std::string versionWithoutPrefs_;
    std::unique_ptr<app::RemoteSettingsData> remoteSettingsData_;
    std::unique_ptr<app::GameData> gameData_;
    std::unique_ptr<app::Save::PlayerData> playerData_;
    std::unique_ptr<app::InventoryData> inventoryData_;
    std::unique_ptr<app::SinglePlayerData> singlePlayerData_;
    // Hands the records this database holds their host (itself).
    void hostRecords();
    std::unique_ptr<LocalSaver> localSaver_;
    std::unique_ptr<ServerSaver> serverSaver_;
    eng::AsyncOp loading_;
    bool flagCanSave_ = false;
    bool isSaving_ = false;
    bool saveRequested_ = false;
    bool rerunToServer_ = false;  // a request made meanwhile asked for the server
    bool serverWritesAllowed_ = false;
    double serverSendDue_ = -1;      // unscaled time of the queued send; -1: none
    bool sendsHeld_ = false;         // after a delete, until the next load
    bool loadingForDelete_ = false;  // the load a delete runs
    bool deleteRetrying_ = false;
    bool localDeleteFailed_ = false;
    bool deleteJustRefused_ = false;
    std::optional<std::string> pendingDeleteWithoutPrefs_;  // user id
    // Keys whose server copy could not be read and whose record started new.
    std::set<std::string> heldServerKeys_;
    // Answers from the server may arrive after this component is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace app
