// A computer opponent's profile: its name (shown as written, not
// translated) and picture.
#pragma once

#include <string>

#include "app/data/ManifestData.h"

namespace app {

struct BotData : ManifestData {
    std::string profilePicture;  // sprite path

    const std::string& ProfilePicture() const { return profilePicture; }

    ENG_FIELDS_BASE(ManifestData, profilePicture)
};

}  // namespace app
