/*
 * Wires the database to its services, holds the single live instance and answers the static
 * accessors from it. Waking fills in missing services, builds the savers, claims the instance and
 * creates default records; loadManifests fills the static data and then checks it across
 * manifests. The accessors go through the instance pointer and answer null or empty while there is
 * none. Pausing and quitting both end in Save, which decides nothing about the server itself but
 * is told here whether a send is possible.
 */
#include "app/data/Database.h"

#include "app/data/TimeManager.h"

#include "app/data/ContentCheck.h"
#include "app/data/save/LocalSaver.h"
#include "app/data/save/ServerSaver.h"
#include "engine/application.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/world.h"
#include "platform/remote_settings/RemoteSettings.h"
#include "platform/storage/GameStorage.h"

namespace app {

namespace {

constexpr const char* kSaveVersionKey = "save-version";

// One empty map per map type that lives for the rest of the run, so an accessor can return a
// reference even without an instance.
template <class Map>
const Map& none() {
    static const Map empty;
    return empty;
}

}  // namespace

Database::Database(DatabaseServices services) : services_(std::move(services)) {}

Database::~Database() {
    // The comparison keeps a second, rejected database from clearing the pointer of the live one
    // when it is destroyed.
    if (instance_ == this) instance_ = nullptr;
}

// --- creation --------------------------------------------------------------------------

void Database::awake() {
    eng::World* w = &world();
    // Only null pointers are filled, so a service passed to the constructor wins over the one
    // registered in the world.
    if (!services_.application) services_.application = w->service<eng::Application>();
    if (!services_.preferences) services_.preferences = w->service<eng::Preferences>();
    if (!services_.storage) services_.storage = w->service<platform::GameStorage>();
    if (!services_.remoteSettings)
        services_.remoteSettings = w->service<platform::RemoteSettings>();

    // The clock is not looked up in the world: without one from the constructor the shared system
    // clock is used.
    const Clock& clock = services_.clock ? *services_.clock : SystemClock::shared();
    if (services_.application) {
        deviceID_ = services_.application->deviceId();
        localSaver_ = std::make_unique<LocalSaver>(services_.application->persistentDataPath(),
                                                   deviceID_, clock);
    } else {
        eng::Log::error("Database: no application; save files go to the working folder");
        localSaver_ = std::make_unique<LocalSaver>(std::filesystem::path("."), deviceID_, clock);
    }
    // This only warns: deviceID_ keeps the original text, and DeviceID() still answers that.
    if (SaveData::fileSafeDeviceId(deviceID_) != deviceID_)
        eng::Log::warning("Database: the device id is not fit for a file name; save files use \"" +
                          SaveData::fileSafeDeviceId(deviceID_) + "\"");
    // Without storage serverSaver_ stays null, and Load then takes the same path as in offline
    // mode.
    if (services_.storage)
        serverSaver_ = std::make_unique<ServerSaver>(*services_.storage, services_.onNetworkError);
    if (!services_.preferences) {
        // A supported set-up (the headless tools keep no device preferences).
        eng::Log::info("Database: no preference store; the save version is kept in memory");
        // Starting at the current version makes SaveVersion() non-empty, so Load finds no
        // difference to report in a run without preferences.
        versionWithoutPrefs_ = std::string(SAVE_VERSION);
    }

    // A second database still gets savers and records below, but not the instance pointer or the
    // world service, so the static accessors keep answering from the first.
    if (instance_ && instance_ != this) {
        eng::Log::error("Creating a new instance of Database when an instance already exists!");
    } else {
        instance_ = this;
        w->setService<Database>(this);
        // This must follow the assignment of instance_, because both calls do nothing useful
        // without it. An older stored version is left alone, so that Load can still see it.
        if (SaveVersion().empty()) setSaveVersion(SAVE_VERSION);
    }
    freshRecords();
    w->dontDestroyOnLoad(&gameObject());
}

void Database::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
    if (world().service<Database>() == this) world().setService<Database>(nullptr);
}

// All five records are replaced together, which makes pointers taken earlier from the accessors
// invalid. Called on waking, it keeps those accessors from answering null before the first load.
void Database::freshRecords() {
    remoteSettingsData_ = std::make_unique<app::RemoteSettingsData>();
    gameData_ = std::make_unique<app::GameData>();
    playerData_ = std::make_unique<app::Save::PlayerData>();
    inventoryData_ = std::make_unique<app::InventoryData>();
    singlePlayerData_ = std::make_unique<app::SinglePlayerData>();
    hostRecords();
}

// The host belongs to the record object, so this runs again whenever the player and inventory
// records are replaced, here and after a load.
void Database::hostRecords() {
    playerData_->setHost(this);
    inventoryData_->setHost(this);
}

TimeManager* Database::RecordClock() const {
    return world().service<TimeManager>();
}

bool Database::loadManifests(eng::AssetStore& store) {
    bool ok = recipeManifest.Load(store);
    // Load stands to the left of && so that it runs even after a failure. If the trucks are
    // missing, ok turns false but the outfits and the rest still load.
    ok = truckManifest.Load(store) && ok;
    ok = outfitManifest.Load(store) && ok;
    ok = foodmojiManifest.Load(store) && ok;
    ok = kingdomManifest.Load(store) && ok;
    ok = singlePlayerCityManifest.Load(store) && ok;
    ok = questManifest.Load(store) && ok;
    ok = botManifest.Load(store) && ok;
    // The set holds references, so repairs made by the reference check land in this database's own
    // manifests. The checks come last because they need all eight loaded, and their counts do not
    // change the result: false means a failed load only.
    const ManifestSet loaded{recipeManifest,   truckManifest,   outfitManifest,
                             foodmojiManifest, kingdomManifest, singlePlayerCityManifest,
                             questManifest,    botManifest};
    CheckManifestReferences(loaded);
    CheckManifestDefaults(loaded);
    return ok;
}

// --- application events ----------------------------------------------------------------

// What waits for the server goes now: the app may not come back.
void Database::onApplicationPause(bool paused) {
    // Coming back from a pause saves nothing. When no send is possible, the argument is false and
    // the save stays local.
    if (paused) Save(serverSendPossible());
}

void Database::onApplicationQuit() {
    Save(serverSendPossible());
}

// --- accessors -------------------------------------------------------------------------

const std::string& Database::DeviceID() {
    static const std::string empty;
    return instance_ ? instance_->deviceID_ : empty;
}

std::string Database::SaveVersion() {
    if (!instance_) return {};
    if (eng::Preferences* prefs = instance_->services_.preferences)
        return prefs->getString(kSaveVersionKey);
    return instance_->versionWithoutPrefs_;
}

void Database::setSaveVersion(std::string_view version) {
    if (!instance_) return;
    if (eng::Preferences* prefs = instance_->services_.preferences) {
        prefs->setString(kSaveVersionKey, std::string(version));
        prefs->save();
    } else {
        instance_->versionWithoutPrefs_ = std::string(version);
    }
}

// The database keeps ownership. A load puts new objects in place of the records, so callers should
// ask again rather than keep the pointer across one.
app::GameData* Database::GameData() {
    return instance_ ? instance_->gameData_.get() : nullptr;
}
app::Save::PlayerData* Database::PlayerData() {
    return instance_ ? instance_->playerData_.get() : nullptr;
}
app::RemoteSettingsData* Database::RemoteSettingsData() {
    return instance_ ? instance_->remoteSettingsData_.get() : nullptr;
}
app::InventoryData* Database::InventoryData() {
    return instance_ ? instance_->inventoryData_.get() : nullptr;
}
app::SinglePlayerData* Database::SinglePlayerData() {
    return instance_ ? instance_->singlePlayerData_.get() : nullptr;
}

const RecipeManifest::RecordMap& Database::Recipes() {
    return instance_ ? instance_->recipeManifest.Dictionary() : none<RecipeManifest::RecordMap>();
}
const OutfitManifest::RecordMap& Database::Outfits() {
    return instance_ ? instance_->outfitManifest.Dictionary() : none<OutfitManifest::RecordMap>();
}
const FoodmojiManifest::RecordMap& Database::Foodmojis() {
    return instance_ ? instance_->foodmojiManifest.Dictionary()
                     : none<FoodmojiManifest::RecordMap>();
}
const QuestManifest::RecordMap& Database::Quests() {
    return instance_ ? instance_->questManifest.Dictionary() : none<QuestManifest::RecordMap>();
}
const app::BotManifest::RecordMap& Database::Bots() {
    return instance_ ? instance_->botManifest.Dictionary() : none<app::BotManifest::RecordMap>();
}
const TruckManifest::RecordMap& Database::Trucks() {
    return instance_ ? instance_->truckManifest.Dictionary() : none<TruckManifest::RecordMap>();
}
const WorldManifest::RecordMap& Database::Kingdoms() {
    return instance_ ? instance_->kingdomManifest.Dictionary() : none<WorldManifest::RecordMap>();
}
const SinglePlayerCityManifest::RecordMap& Database::Cities() {
    return instance_ ? instance_->singlePlayerCityManifest.Dictionary()
                     : none<SinglePlayerCityManifest::RecordMap>();
}
const app::BotManifest* Database::BotManifest() {
    return instance_ ? &instance_->botManifest : nullptr;
}
const std::string& Database::DefaultProfilePicture() {
    static const std::string empty;
    return instance_ ? instance_->defaultProfilePicture : empty;
}

}  // namespace app
