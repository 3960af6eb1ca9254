// SaveData::Compare, the start-up merge of one record: the copy saved last
// lives on.
//   both copies       -> the newer by save time stamp; a tie keeps the local one
//                        ("Server data is newer for T." / "Local data is kept for T.")
//   server copy only  -> server ("No local data for T")
//   local copy only   -> local  ("No server data for T.")
//   none              -> new    ("No save data for T.")
// Records are merged one by one: each device may be ahead on another record.
// A time stamp that does not read counts as the oldest possible.
//
// The copy that lives on is validated. One taken from its file is clean: it
// is already on disk, and writing it again would stamp a stale copy as new
// and let it win over newer progress on the server later. One taken from the
// server is dirty, so that its file is written.
#pragma once

#include <string>

#include "app/data/save/SaveData.h"
#include "engine/log.h"

namespace app {

template <class T>
std::unique_ptr<T> SaveData::Compare(std::unique_ptr<T> serverSaveData,
                                     std::unique_ptr<T> localSaveData) {
    const std::string name(T::TYPE_NAME);
    auto keep = [](std::unique_ptr<T> record, bool dirty) {
        record->setIsDirty(dirty);
        record->Validate();
        return record;
    };
    if (serverSaveData && localSaveData) {
        if (serverSaveData->SaveTimestampDateTime() > localSaveData->SaveTimestampDateTime()) {
            eng::Log::info("Server data is newer for " + name + ".");
            return keep(std::move(serverSaveData), true);
        }
        eng::Log::info("Local data is kept for " + name + ".");
        return keep(std::move(localSaveData), false);
    }
    if (localSaveData) {
        eng::Log::info("No server data for " + name + ".");
        return keep(std::move(localSaveData), false);
    }
    if (serverSaveData) {
        eng::Log::info("No local data for " + name);
        return keep(std::move(serverSaveData), true);
    }
    eng::Log::info("No save data for " + name + ".");
    return keep(std::make_unique<T>(), true);
}

}  // namespace app
