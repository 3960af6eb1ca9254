// Database::Delete and the pending delete of the server copies.
//
// A delete is pending from the moment it is asked for until the server
// confirms it, across runs: the local files go at once, the server copies
// when the server can be reached. Meanwhile no load reads the server copies
// (they would bring the deleted progress back) and no save writes over them.
#include "app/common/ConstantsApp.h"
#include "app/data/Database.h"
#include "app/data/save/LocalSaver.h"
#include "app/data/save/ServerSaver.h"
#include "engine/log.h"
#include "engine/prefs.h"

namespace app {

namespace {

constexpr const char* kPendingDeleteKey = "pending-delete";

constexpr std::string_view kGameKeys[] = {GameData::KEY, Save::PlayerData::KEY, InventoryData::KEY,
                                          SinglePlayerData::KEY};

}  // namespace

std::string Database::currentUser() const {
    return services_.userId ? services_.userId() : std::string();
}

std::vector<platform::StorageObjectId> Database::serverIds(const std::string& user,
                                                           bool withSinglePlayer) const {
    std::vector<platform::StorageObjectId> ids;
    for (std::string_view key : kGameKeys)
        if (withSinglePlayer || key != SinglePlayerData::KEY)
            ids.push_back({std::string(SaveData::COLLECTION), std::string(key), user});
    return ids;
}

bool Database::deletePending() const {
    if (const eng::Preferences* prefs = services_.preferences)
        return prefs->hasKey(kPendingDeleteKey);
    return pendingDeleteWithoutPrefs_.has_value();
}

void Database::setDeletePending(const std::string& user) {
    eng::Preferences* prefs = services_.preferences;
    if (!prefs) {
        pendingDeleteWithoutPrefs_ = user;
        return;
    }
    prefs->setString(kPendingDeleteKey, user);
    if (!prefs->save())
        eng::Log::error("Database: could not store the pending delete; it is kept for this run");
}

void Database::clearDeletePending() {
    if (eng::Preferences* prefs = services_.preferences) {
        prefs->deleteKey(kPendingDeleteKey);
        prefs->save();
    }
    pendingDeleteWithoutPrefs_.reset();
}

void Database::retryDelete(std::function<void(bool)> done) {
    const eng::Preferences* prefs = services_.preferences;
    std::string user = prefs ? prefs->getString(kPendingDeleteKey)
                             : pendingDeleteWithoutPrefs_.value_or(std::string());
    if (user.empty()) user = currentUser();  // asked for before anyone had signed in
    deleteRetrying_ = true;
    std::weak_ptr<int> alive = alive_;
    serverSaver_->Delete(serverIds(user, true), [this, alive, done](bool deleted) {
        if (!alive.expired()) {
            deleteRetrying_ = false;
            if (deleted) {
                clearDeletePending();
                eng::Log::info("Database: the server copies of the deleted account are gone");
            } else {
                eng::Log::warning(
                    "Database: the server copies of the deleted account are still there; "
                    "retrying at the next load or save");
            }
        }
        done(deleted);
    });
}

eng::AsyncOp Database::Delete() {
    auto op = std::make_shared<eng::AsyncOperation>();
    // Nothing may write the old records back while they are being wiped.
    flagCanSave_ = false;
    // Pending before anything goes, so that a run cut short still finishes it.
    setDeletePending(currentUser());
    // A file left behind would be read back by the load below: that is a
    // failed delete, whatever the server says.
    int left = 0;
    for (const SaveData* record : {static_cast<const SaveData*>(remoteSettingsData_.get()),
                                   static_cast<const SaveData*>(gameData_.get()),
                                   static_cast<const SaveData*>(playerData_.get()),
                                   static_cast<const SaveData*>(inventoryData_.get()),
                                   static_cast<const SaveData*>(singlePlayerData_.get())})
        if (!localSaver_->Delete(*record)) ++left;
    localDeleteFailed_ = left > 0;
    ConstantsApp::singlePlayerZoneId = 1;

    // The load asks the server to delete the copies (a pending delete is
    // always finished first) and never reads them back.
    std::weak_ptr<int> alive = alive_;
    auto report = [this, alive, op, left](const std::string& loadError) {
        if (left > 0)
            return op->complete(std::to_string(left) + " save file(s) could not be deleted");
        if (!loadError.empty()) return op->complete(loadError);
        const bool pending = !alive.expired() && deletePending();
        op->complete(pending ? "the server copies could not be deleted yet; the delete is "
                               "retried at the next load or save"
                             : "");
    };
    if (ConstantsApp::OfflineModeEnabled || !serverSaver_)
        eng::Log::warning(
            "Database: offline; the server copies are deleted at a later load or save");
    // The fresh records belong to no account until the next sign-in loads
    // again: the deleted account's session must not be sent them.
    serverSendDue_ = -1;
    sendsHeld_ = true;
    loadingForDelete_ = true;
    eng::AsyncOp load = Load();
    loadingForDelete_ = false;
    if (load->isDone())
        report(load->error());
    else
        load->completed.add([report](eng::AsyncOperation& done) { report(done.error()); });
    return op;
}

}  // namespace app
