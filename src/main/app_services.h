// The application-wide services every scene reaches through the world:
// the application (data folder, device id), the preferences file and the
// asset store.
#pragma once

#include <memory>
#include <string>

#include "engine/application.h"
#include "engine/assets/asset_store.h"
#include "engine/backend/run_options.h"
#include "engine/prefs.h"

namespace eng {
class World;
}

namespace qg {

class AppServices {
public:
    // Folders come from the options, else the platform defaults.
    AppServices(const eng::RunOptions& options, const std::string& argv0);

    void attach(eng::World& world);
    // On quit: the preferences file is the only thing written here.
    void save();

    eng::Application& app() { return *app_; }
    eng::Preferences& prefs() { return *prefs_; }
    eng::AssetStore& assets() { return *assets_; }

private:
    std::unique_ptr<eng::Application> app_;
    std::unique_ptr<eng::Preferences> prefs_;
    std::unique_ptr<eng::AssetStore> assets_;
};

}  // namespace qg
