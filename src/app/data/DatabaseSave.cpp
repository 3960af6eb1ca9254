// Database::Save.
//
// The server part reads the server copies first and writes only the records
// that are at least as new as them: a copy another device saved meanwhile is
// not replaced by this device's unchanged, older one. The storage has no
// versions, so this narrows the race between two devices; it cannot close it.
#include <exception>
#include <utility>

#include "app/common/ConstantsApp.h"
#include "app/data/Database.h"
#include "app/data/save/LocalSaver.h"
#include "app/data/save/ServerSaver.h"
#include "engine/json/record.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/world.h"

namespace app {

namespace {

template <class T>
void saveRecord(const LocalSaver& saver, T* record) {
    try {
        saver.Save(record);
    } catch (const std::exception& e) {
        eng::Log::error(std::string("Database: writing a save file failed: ") + e.what());
    }
}

const platform::StorageObject* findObject(const std::vector<platform::StorageObject>& objects,
                                          std::string_view key) {
    for (const auto& object : objects)
        if (object.collection == SaveData::COLLECTION && object.key == key) return &object;
    return nullptr;
}

// Whether `record` may replace what the server holds for its key.
template <class T>
bool mayReplace(const T& record, const platform::StorageObject* server, const LocalSaver& saver) {
    if (!server) return true;
    T stored;
    eng::JsonStatus status = eng::fromJsonOverwrite(server->value, stored);
    if (!status) return saver.keepServerCopy(T::FILE_NAME, server->value, status.error);
    if (stored.SaveTimestampDateTime() <= record.SaveTimestampDateTime()) return true;
    eng::Log::info("Database: the server copy of " + server->key +
                   " is newer than this device's; not writing over it");
    return false;
}

template <class T>
void addWrite(std::vector<platform::StorageWrite>& writes, T* record,
              const std::vector<platform::StorageObject>& server, const std::set<std::string>& held,
              const LocalSaver& saver) {
    if (!record || held.contains(std::string(record->Key()))) return;
    if (!mayReplace(*record, findObject(server, record->Key()), saver)) return;
    writes.push_back(
        {std::string(SaveData::COLLECTION), std::string(record->Key()), eng::toJson(*record)});
    eng::Log::info(writes.back().value);
}

}  // namespace

void Database::Save(bool pFlagSaveToServer) {
    if (!flagCanSave_) return;
    if (pFlagSaveToServer)
        serverSendDue_ = -1;  // this save carries it
    else
        queueServerSend();
    if (isSaving_) {
        // One re-run collects every request made meanwhile; the files cannot wait.
        saveRequested_ = true;
        // A save that only retries a pending delete must not swallow a server save.
        rerunToServer_ = rerunToServer_ || pFlagSaveToServer;
        writeLocal();
        return;
    }
    saveRequested_ = false;
    rerunToServer_ = false;
    isSaving_ = true;
    try {
        setSaveVersion(SAVE_VERSION);
        writeLocal();
        if (!ConstantsApp::OfflineModeEnabled && serverSaver_) {
            const bool justRefused = std::exchange(deleteJustRefused_, false);
            if (deletePending() && !deleteRetrying_ && !justRefused) {
                std::weak_ptr<int> alive = alive_;
                retryDelete([this, alive, pFlagSaveToServer](bool deleted) {
                    if (alive.expired()) return;
                    if (!deleted) return finishSave(pFlagSaveToServer);
                    // The server is empty now: this run's records are the account's.
                    serverWritesAllowed_ = true;
                    heldServerKeys_.clear();
                    if (pFlagSaveToServer)
                        writeToServer(pFlagSaveToServer);
                    else
                        finishSave(pFlagSaveToServer);
                });
                return;
            }
            if (pFlagSaveToServer && !deletePending()) {
                if (serverWritesAllowed_) {
                    writeToServer(pFlagSaveToServer);
                    return;
                }
                eng::Log::warning(
                    "Database: the server copies were not read this run; not overwriting them");
            }
        }
    } catch (const std::exception& e) {
        eng::Log::error(std::string("Database: saving failed: ") + e.what());
    }
    finishSave(pFlagSaveToServer);
}

void Database::writeLocal() {
    // Each record on its own: one file that cannot be written does not keep the others back.
    saveRecord(*localSaver_, remoteSettingsData_.get());
    saveRecord(*localSaver_, gameData_.get());
    saveRecord(*localSaver_, playerData_.get());
    saveRecord(*localSaver_, inventoryData_.get());
    saveRecord(*localSaver_, singlePlayerData_.get());
}

void Database::writeToServer(bool toServer) {
    std::weak_ptr<int> alive = alive_;
    auto written = [this, alive, toServer](bool ok) {
        if (ok) eng::Log::info("Database: the records reached the server");
        if (!alive.expired()) finishSave(toServer);
    };
    auto check = [this, alive, toServer, written](std::optional<ServerSaver::Objects> server) {
        if (alive.expired()) return;
        if (!server) {
            eng::Log::warning("SAVE ERROR: the server copies could not be checked; not written");
            return finishSave(toServer);
        }
        std::vector<platform::StorageWrite> writes;
        try {
            addWrite(writes, gameData_.get(), *server, heldServerKeys_, *localSaver_);
            addWrite(writes, playerData_.get(), *server, heldServerKeys_, *localSaver_);
            addWrite(writes, inventoryData_.get(), *server, heldServerKeys_, *localSaver_);
        } catch (const std::exception& e) {
            eng::Log::error(std::string("Database: saving failed: ") + e.what());
            return finishSave(toServer);
        }
        if (writes.empty()) return finishSave(toServer);
        serverSaver_->Save(std::move(writes), written);
    };
    serverSaver_->Load(serverIds(currentUser(), false), check, false);
}

// Only when a send could go: offline, or without the server copies read,
// nothing is queued (and nothing warns on every save).
void Database::queueServerSend() {
    if (serverSendDue_ >= 0 || !serverSendPossible()) return;
    serverSendDue_ = clockNow() + kServerSendDelay;
}

bool Database::serverSendPossible() const {
    return !ConstantsApp::OfflineModeEnabled && serverSaver_ && serverWritesAllowed_;
}

double Database::clockNow() const {
    return world().time().unscaledTime;
}

void Database::update() {
    if (serverSendDue_ < 0 || clockNow() < serverSendDue_) return;
    Save(true);
}

void Database::finishSave(bool toServer) {
    try {
        if (eng::Preferences* prefs = services_.preferences) {
            prefs->setString("isMusicMuted", gameData_->IsMusicMuted() ? "true" : "false");
            prefs->save();
        }
    } catch (const std::exception& e) {
        eng::Log::error(std::string("Database: saving the preferences failed: ") + e.what());
    }
    // Always cleared, even after a failure, so later saves can reach the server.
    isSaving_ = false;
    if (saveRequested_) Save(toServer || rerunToServer_);
}

}  // namespace app
