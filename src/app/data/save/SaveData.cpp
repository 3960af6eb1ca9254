/*
 * Gives a save record its starting state, reads its time stamp back and builds the file name that
 * ties a local copy to one device.
 */
#include "app/data/save/SaveData.h"

#include <cctype>

#include "app/data/Database.h"
#include "app/data/DateText.h"
#include "engine/log.h"

namespace app {

void SaveData::Initialize() {
    // A virtual call, so a record that overrides the setter decides what being dirty means.
    setIsDirty(true);
    // The oldest date makes a record that was never saved count as older than a stamped copy in
    // Compare.
    saveTimestamp = DateText::formatGeneral(DateTime::MinValue());
}

DateTime SaveData::SaveTimestampDateTime() const {
    if (auto time = DateText::parseGeneral(saveTimestamp)) return *time;
    eng::Log::warning("Save data timestamp failed to parse.");
    return DateTime::MinValue().toUtc();
}

std::string SaveData::GetFile(std::string_view stem) {
    return GetFile(stem, Database::DeviceID());
}

std::string SaveData::GetFile(std::string_view stem, std::string_view deviceId) {
    std::string file(stem);
    file += '-';
    file += fileSafeDeviceId(deviceId);
    file += FILE_EXTENSION;
    return file;
}

std::string SaveData::fileSafeDeviceId(std::string_view deviceId) {
    constexpr std::size_t kMaxLength = 64;
    std::string safe;
    for (char c : deviceId.substr(0, kMaxLength)) {
        // The cast matters: isalnum is undefined for negative char values, which bytes above 127
        // can be. For example, "ab:12/c" becomes "ab_12_c".
        const bool plain = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
        safe += plain ? c : '_';
    }
    return safe.empty() ? std::string("unknown") : safe;
}

}  // namespace app
