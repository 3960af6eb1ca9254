// SaveData::Compare, the start-up merge rule:
//   local record and local game record present:
//     both server copies present, other device id -> server ("Different device data for T.")
//     both server copies present, same device id  -> local  ("Same device data for T.")
//     a server copy missing                       -> local  ("No server data for T.")
//   otherwise:
//     server copy present                          -> server ("No local data for T")
//     none                                         -> new    ("No save data for T.")
// The copy that lives on is validated; the save time stamps play no part.
#pragma once

#include <string>

#include "app/data/save/GameData.h"
#include "app/data/save/SaveData.h"
#include "engine/log.h"

namespace app {

template <class T>
std::unique_ptr<T> SaveData::Compare(std::unique_ptr<T> serverSaveData,
                                     std::unique_ptr<T> localSaveData,
                                     const GameData* serverGameData,
                                     const GameData* localGameData) {
    const std::string name(T::TYPE_NAME);
    auto keep = [](std::unique_ptr<T> record) {
        record->Validate();
        return record;
    };
    if (localSaveData && localGameData) {
        if (serverSaveData && serverGameData) {
            if (serverGameData->DeviceID() != localGameData->DeviceID()) {
                eng::Log::info("Different device data for " + name + ".");
                return keep(std::move(serverSaveData));
            }
            eng::Log::info("Same device data for " + name + ".");
            return keep(std::move(localSaveData));
        }
        eng::Log::info("No server data for " + name + ".");
        return keep(std::move(localSaveData));
    }
    if (serverSaveData) {
        eng::Log::info("No local data for " + name);
        return keep(std::move(serverSaveData));
    }
    eng::Log::info("No save data for " + name + ".");
    return keep(std::make_unique<T>());
}

}  // namespace app
