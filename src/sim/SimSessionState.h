// The session's world and what it keeps between matches.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/world.h"
#include "sim/SimMatch.h"

namespace eng {
class Application;
class AssetStore;
}  // namespace eng
namespace platform {
class InProcessRemoteSettings;
}
namespace app {
class Database;
class LevelManager;
}  // namespace app

namespace sim {

// A fresh folder under the system temp folder, removed with the session.
struct SimScratchFolder {
    SimScratchFolder();
    ~SimScratchFolder();
    SimScratchFolder(const SimScratchFolder&) = delete;
    SimScratchFolder& operator=(const SimScratchFolder&) = delete;
    std::filesystem::path path;
};

struct SimSession::State {
    explicit State(const SimContent& content);
    ~State();
    // The saved profile a match reads: every tutorial done, the kingdom set.
    void prepareProfile(int kingdom);

    const SimContent& content;
    // Before the application: it outlives every save the session makes.
    SimScratchFolder scratch;
    std::unique_ptr<eng::AssetStore> store;
    std::unique_ptr<eng::Application> application;
    std::unique_ptr<platform::InProcessRemoteSettings> remote;
    // The board settings every match's board view takes, read once.
    std::shared_ptr<const app::BoardViewSettings> boardSettings;
    // Last: its objects go before the services they use.
    eng::World world;
    app::Database* database = nullptr;
    app::LevelManager* levels = nullptr;
};

}  // namespace sim
