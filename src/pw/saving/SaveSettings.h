// Where the XML save layer keeps its files and the key text it seals them
// with. The app builds one from its Application and may override the key
// from its own configuration.
#pragma once

#include <filesystem>
#include <string>

#include "engine/application.h"

namespace pw {

struct SaveSettings {
    std::filesystem::path folder;
    // Only files whose definition asks for encryption use it; none of the
    // framework's own do.
    std::string encryptionKey = "grubbleplay2017";

    static SaveSettings forApplication(const eng::Application& app) {
        SaveSettings settings;
        settings.folder = app.persistentDataPath();
        return settings;
    }
};

}  // namespace pw
