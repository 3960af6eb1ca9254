// Database::Save.
#include <exception>

#include "app/ConstantsApp.h"
#include "app/data/Database.h"
#include "app/data/save/LocalSaver.h"
#include "app/data/save/ServerSaver.h"
#include "engine/json/record.h"
#include "engine/log.h"
#include "engine/prefs.h"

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

template <class T>
void addWrite(std::vector<platform::StorageWrite>& writes, T* record) {
    if (!record) return;
    writes.push_back(
        {std::string(SaveData::COLLECTION), std::string(record->Key()), eng::toJson(*record)});
    eng::Log::info(writes.back().value);
}

}  // namespace

void Database::Save(bool pFlagSaveToServer) {
    if (!flagCanSave_) return;
    if (isSaving_) {
        // One re-run collects every request made meanwhile; the files cannot wait.
        saveRequested_ = true;
        writeLocal();
        return;
    }
    saveRequested_ = false;
    isSaving_ = true;
    try {
        setSaveVersion(SAVE_VERSION);
        writeLocal();
        if (!ConstantsApp::OfflineModeEnabled && pFlagSaveToServer && serverSaver_) {
            if (!serverWritesAllowed_) {
                eng::Log::warning(
                    "Database: the server copies were not read this run; not overwriting them");
            } else {
                std::vector<platform::StorageWrite> writes;
                addWrite(writes, gameData_.get());
                addWrite(writes, playerData_.get());
                addWrite(writes, inventoryData_.get());
                if (!writes.empty()) {
                    std::weak_ptr<int> alive = alive_;
                    serverSaver_->Save(std::move(writes), [this, alive, pFlagSaveToServer](bool) {
                        if (!alive.expired()) finishSave(pFlagSaveToServer);
                    });
                    return;
                }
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
    if (saveRequested_) Save(toServer);
}

}  // namespace app
