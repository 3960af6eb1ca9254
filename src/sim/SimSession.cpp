// The runner's world: made once per session, it holds what outlives a match
// in the game (the database with the shipped records, the level chooser and
// the scenes), so that each match costs only its own scene.
#include <filesystem>
#include <string>

#include <stdlib.h>

#include "app/data/Database.h"
#include "app/data/save/PlayerData.h"
#include "app/match/LevelManager.h"
#include "app/shell/SceneCatalog.h"
#include "engine/application.h"
#include "engine/assets/asset_store.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/world.h"
#include "platform/remote_settings/InProcessRemoteSettings.h"
#include "sim/SimSessionState.h"

namespace sim {

namespace {

// Every step done: no tutorial takes over a match.
const std::vector<app::TUTORIAL_STEP> kAllTutorials{app::TUTORIAL_STEP::SELECT_TRUCK,
                                                    app::TUTORIAL_STEP::COIN_FLIP,
                                                    app::TUTORIAL_STEP::GAMEPLAY_BASICS,
                                                    app::TUTORIAL_STEP::GAMEPLAY_TURN_TIMER,
                                                    app::TUTORIAL_STEP::GAMEPLAY_RECIPE,
                                                    app::TUTORIAL_STEP::FTUE_REWARD_CHECKPOINT_1,
                                                    app::TUTORIAL_STEP::IDLE_GAME_OVERVIEW,
                                                    app::TUTORIAL_STEP::IDLE_GAME_OVERVIEW_2,
                                                    app::TUTORIAL_STEP::IDLE_GAME_OVERVIEW_3,
                                                    app::TUTORIAL_STEP::IDLE_GAME_OVERVIEW_4,
                                                    app::TUTORIAL_STEP::TRUCK_UPGRADE,
                                                    app::TUTORIAL_STEP::TRUCK_UPGRADE_2,
                                                    app::TUTORIAL_STEP::TRUCK_UPGRADE_3,
                                                    app::TUTORIAL_STEP::TRUCK_UPGRADE_4,
                                                    app::TUTORIAL_STEP::RECIPE_UPGRADE_2,
                                                    app::TUTORIAL_STEP::RECIPE_UPGRADE_3,
                                                    app::TUTORIAL_STEP::FTUE_REWARD_CHECKPOINT_5,
                                                    app::TUTORIAL_STEP::KINGDOM_UNLOCK,
                                                    app::TUTORIAL_STEP::KINGDOM_2_TUTORIAL,
                                                    app::TUTORIAL_STEP::KINGDOM_4_TUTORIAL};

}  // namespace

// Its own folder per session: two runs on one machine must not share saves.
SimScratchFolder::SimScratchFolder() {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) base = ".";
    std::string pattern = (base / "quilogrubble-sim-XXXXXX").string();
    if (::mkdtemp(pattern.data())) {
        path = pattern;
    } else {
        eng::Log::error("Sim: cannot make a scratch folder under " + base.string() +
                        "; saves go to the working folder");
        path = ".";
    }
}

SimScratchFolder::~SimScratchFolder() {
    if (path == ".") return;
    std::error_code error;
    std::filesystem::remove_all(path, error);
}

SimSession::State::State(const SimContent& c) : content(c) {
    store = std::make_unique<eng::AssetStore>(content.assets, content.assets / "Resources");
    // Every match opens the same packages; read them once per session.
    store->keepUnloadedPackages(true);
    world.setService<eng::AssetStore>(store.get());
    world.drawsNothing = true;
    boardSettings = content.settings;
    world.setService<std::shared_ptr<const app::BoardViewSettings>>(&boardSettings);
    // Saves a match might make go to a scratch folder, never the player's.
    application = std::make_unique<eng::Application>(scratch.path, content.assets, "en_GB.UTF-8");
    remote = std::make_unique<platform::InProcessRemoteSettings>();
    app::DatabaseServices services;
    services.application = application.get();
    services.remoteSettings = remote.get();
    database = world.createObject("Database")->addComponent<app::Database>(services);
    if (!database->loadManifests(*store))
        eng::Log::warning("Sim: some records did not load; matches use what did");

    // Filled before it wakes, so it does not read the level files again.
    eng::GameObject* levelObject = world.createObject("LevelManager");
    levelObject->setActive(false);
    levels = levelObject->addComponent<app::LevelManager>();
    levels->setTiles(content.tiles);
    for (int k = 0; k < SimContent::kKingdoms; ++k) {
        // Copies: a choice stamps its index and seed on the level.
        app::LevelManager::LevelList copies;
        for (const auto& level : content.kingdoms[static_cast<std::size_t>(k)])
            if (level) copies.push_back(std::make_shared<app::Grid::LevelData>(*level));
        levels->setKingdomLevels(k, std::move(copies));
    }
    for (int c = 0; c < SimContent::kCities; ++c) {
        app::LevelManager::LevelList copies;
        for (const auto& level : content.cities[static_cast<std::size_t>(c)])
            if (level) copies.push_back(std::make_shared<app::Grid::LevelData>(*level));
        levels->setLunchBreakLevels(c, std::move(copies));
    }
    levelObject->setActive(true);
    world.dontDestroyOnLoad(levelObject);

    app::SceneCatalog::registerScenes(world.scenes());
}

SimSession::State::~State() = default;

void SimSession::State::prepareProfile(int kingdom) {
    app::Save::PlayerData* player = app::Database::PlayerData();
    if (!player) return;
    player->setTutorialsCompleted(kAllTutorials);
    player->setKingdomID(kingdom);
}

SimSession::SimSession(const SimContent& content) : state_(std::make_unique<State>(content)) {}

SimSession::~SimSession() = default;

SimResult PlayMatch(const SimContent& content, const SimOptions& options,
                    const std::vector<SimMove>* recorded) {
    SimSession session(content);
    return session.Play(options, recorded);
}

}  // namespace sim
